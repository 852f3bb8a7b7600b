/*
 * Lists the merchant's bills a page at a time in a PagedList painted by BillCell, filtered by
 * m_billStatus, and opens a BillDetailViewController for the row whose detail button is tapped.
 * Pages come from merchant/getBillList. Each answer's raw bill dictionaries are kept, and
 * billRecord turns one into a BillModel when the list asks for its record. billSettled and
 * followSettledBills link a detail's decision to every list that follows them: the matching row's
 * state words are replaced until the next read. The list refreshes each time the screen appears,
 * and each opened detail gets a callback that refreshes this list when a decision's answer is
 * lost.
 */
#include "money/BillViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "money/BillCell.h"
#include "money/BillDetailViewController.h"
#include "money/MoneyScreens.h"
#include "net/BillModel.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/ColorHelp.h"
#include "ui/NavigationStack.h"
#include "ui/NotificationCenter.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"

#include <QVBoxLayout>

namespace {
// "No records" picture and text of the empty-state view.
constexpr int kNoRecordsType = 1;
} // namespace

BillViewController::BillViewController(QWidget *parent)
    : ViewController(parent)
{
}

namespace {
// For page 2, count kCount and state 3 the base params gain page 2, count kCount and billStatus 3.
// For state 0 no billStatus is added.
QJsonObject pageParams(int page, int count, qint64 billStatus)
{
    QJsonObject params = getParams();
    params.insert(QStringLiteral("page"), page);
    params.insert(QStringLiteral("count"), count);
    // "全部" asks for every state by sending none.
    if (billStatus != 0)
        params.insert(QStringLiteral("billStatus"), billStatus);
    return params;
}
} // namespace

QJsonObject BillViewController::paramsForPage(int page) const
{
    return pageParams(page, kCount, m_billStatus);
}

void BillViewController::requestPage(QObject *context, int page, int count, qint64 billStatus, PagedList::Reply reply)
{
    // An answer that fails acceptance and a request that fails both end in reply.failed, so the
    // list shows its failed state instead of an empty page.
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        context, QStringLiteral("merchant/getBillList"), pageParams(page, count, billStatus),
        [reply](const JYWResponse &response) {
            if (const auto rows = billsFromAnswer(response))
                reply.rows(*rows);
            else
                reply.failed();
        },
        [reply](const JYWResponse &) { reply.failed(); });
}

std::optional<QVariantList> BillViewController::billsFromAnswer(const JYWResponse &response)
{
    // An answer that is not accepted gives nullopt, which requestPage turns into reply.failed.
    if (!AnswerCheck::acceptQuietly(response))
        return std::nullopt;
    // Each bill as the answer holds it: a record is made of it only when
    // its row is first painted or read (billRecord).
    return BillModel::billDictionariesOfAnswer(response.textDictionary());
}

QVariant BillViewController::billRecord(const QVariant &arrived)
{
    // The list's record maker: one arrived dictionary becomes one BillModel wrapped in a QVariant.
    return QVariant::fromValue(BillModel::billWithDictionary(arrived.toJsonObject()));
}

namespace {
// The one notification name that billSettled posts and followSettledBills listens for.
const QString kBillSettled = QStringLiteral("merchantBillSettled");
} // namespace

void BillViewController::billSettled(qint64 id, const QString &words)
{
    // The info carries the bill id and the words its row should show.
    NotificationCenter::post(kBillSettled, {{QStringLiteral("id"), id}, {QStringLiteral("settled"), words}});
}

void BillViewController::followSettledBills(QObject *context, PagedList *list)
{
    // The connection ends when context is destroyed. The list is held as a QPointer because it can
    // go before the context does.
    QObject::connect(NotificationCenter::defaultCenter(), &NotificationCenter::postedWithInfo, context,
                     [list = QPointer<PagedList>(list)](const QString &name, const QVariantMap &info) {
                         if (name != kBillSettled || !list)
                             return;
                         const qint64 id = info.value(QStringLiteral("id")).toLongLong();
                         const QString words = info.value(QStringLiteral("settled")).toString();
                         // The new rows of the next read replace the mark.
                         list->model()->changeRows([id, &words](const QVariant &record) -> std::optional<QVariant> {
                             BillModel bill = record.value<BillModel>();
                             if (bill.id != id)
                                 return std::nullopt;
                             // settledText is set along with statusDesc, the text the cell draws
                             // as the state words.
                             bill.settledText = words;
                             bill.statusDesc = words;
                             return QVariant::fromValue(bill);
                         });
                     });
}

void BillViewController::viewDidLoad()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new PagedList(this);
    m_list->setObjectName(QStringLiteral("billList"));
    // The page size is the same kCount that each request sends as count.
    m_list->setPageSize(kCount);
    m_list->setBackgroundColor(Palette::color(Palette::background));
    m_cell = new BillCell(m_list);
    m_list->setItemDelegate(m_cell);
    // Records are made from the raw dictionaries that billsFromAnswer keeps.
    m_list->model()->setRecordMaker(billRecord);
    // A row's text is its amount, creation time and state words joined by spaces.
    m_list->model()->setTextFunction([](const QVariant &row) {
        const BillModel bill = row.value<BillModel>();
        return QStringLiteral("%1 %2 %3").arg(BillCell::lbl_MoneyText(bill), bill.createTime, bill.statusDesc);
    });
    m_list->setEmptyView(NoInfoView::viewFromXibWithNoDataType(kNoRecordsType));
    NoInfoView::failedViewOn(m_list);
    layout->addWidget(m_list);
    // Built while the list is being shown, so it shows itself.
    m_list->show();

    m_list->setRequest([this](int page, int, PagedList::Reply reply) {
        // The count the list passes is ignored; kCount is sent, matching setPageSize.
        requestPage(this, page, kCount, m_billStatus, std::move(reply));
    });
    connect(m_cell, &BillCell::billCellDidDetailClick, this, &BillViewController::billCellDidDetailClick);
    followSettledBills(this, m_list);
}

void BillViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Reading again each time the screen appears is what replaces the rows marked by
    // followSettledBills.
    m_list->beginRefreshing();
}

void BillViewController::billCellDidDetailClick(int row)
{
    // A row index that is out of range for the list's current rows is ignored.
    if (row < 0 || row >= m_list->rowCount())
        return;
    const BillModel bill = m_list->rowAt<BillModel>(row);
    CommonHelp::pushRegistered<BillDetailViewController>(this, MoneyScreens::kBorrowStoryboard, MoneyScreens::kBillDetailVC,
                                                         [this, &bill](BillDetailViewController *detail) {
                                                             detail->setBillModel(bill);
                                                             detail->setReadBillsAgain(
                                                                 [list = QPointer<PagedList>(m_list)](auto done) {
                                                                     if (list)
                                                                         list->refreshThen(std::move(done));
                                                                     else
                                                                         done(false);
                                                                 });
                                                         });
}
