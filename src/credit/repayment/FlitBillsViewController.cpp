/*
 * Builds the bill list screen. viewDidLoad sets up a PagedList whose request callback sends one
 * page to merchant/getBillList and hands either rows or a failure back through the reply. Cell
 * clicks push the detail or the repayment screen with that row's bill. Two notification hookups
 * share kBillsChangedNotification: one only marks the list stale so viewWillAppear reloads it, the
 * other rewrites the settled bill's row at once with the posted words until that reload replaces
 * it.
 */
#include "credit/repayment/FlitBillsViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/FlitBillCell.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "net/BillModel.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/NotificationCenter.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"

#include <QVBoxLayout>

FlitBillsViewController::FlitBillsViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(CreditScreens::kFlitBillsViewController);
}

QJsonObject FlitBillsViewController::paramsForPage(int page)
{
    // Starts from the shared request parameters and adds paging, so page 3 sends {page: 3, count:
    // 10} on top of them.
    QJsonObject params = getParams();
    params.insert(QStringLiteral("page"), page);
    params.insert(QStringLiteral("count"), kCount);
    return params;
}

std::optional<QVariantList> FlitBillsViewController::billsFromAnswer(const JYWResponse &response)
{
    // A refused answer gives nullopt rather than an empty list, so the caller reports a failed
    // page and the rows already shown stay.
    if (!AnswerCheck::acceptOrShowDes(response))
        return std::nullopt;
    return BillModel::billRowsOfAnswer(response.textDictionary());
}

void FlitBillsViewController::billSettled(qint64 billId, const QString &words)
{
    // The info carries both keys that settledBill reads back; with empty words, settledBill
    // ignores the post.
    NotificationCenter::post(CreditScreens::kBillsChangedNotification,
                             {{QStringLiteral("billId"), billId}, {QStringLiteral("settled"), words}});
}

std::optional<std::pair<qint64, QString>> FlitBillsViewController::settledBill(const QString &name,
                                                                                const QVariantMap &info)
{
    const QString words = info.value(QStringLiteral("settled")).toString();
    // Both the name and non-empty words are needed, so a post of this name without words changes
    // no row here.
    if (name != CreditScreens::kBillsChangedNotification || words.isEmpty())
        return std::nullopt;
    // A missing billId reads as 0.
    return std::pair{info.value(QStringLiteral("billId")).toLongLong(), words};
}

QString FlitBillsViewController::repaidText()
{
    return QStringLiteral("已还款");
}

QString FlitBillsViewController::refundAppliedText()
{
    // Takes FlitBillCell's own text, so the list and the cell use the same words for an applied
    // refund.
    return FlitBillCell::applyText();
}

void FlitBillsViewController::viewDidLoad()
{
    setTitle(QStringLiteral("还款账单"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new PagedList(this);
    m_list->setObjectName(QStringLiteral("billList"));
    // The page size is the same kCount that every request asks for.
    m_list->setPageSize(kCount);
    m_list->setBackgroundColor(Palette::color(Palette::background));
    // Overdue and due-soon cards are taller.
    m_list->setUniformRowHeights(false);
    m_cell = new FlitBillCell(m_list);
    m_list->setItemDelegate(m_cell);
    // Each row's text is its amount and apply date joined by a space, taken from the same face the
    // cell draws.
    m_list->model()->setTextFunction([](const QVariant &row) {
        const FlitBillCell::Face face = FlitBillCell::faceFor(row.value<BillModel>());
        return QStringLiteral("%1 %2").arg(face.lbl_Money, face.lbl_ApplyDate);
    });
    m_list->setEmptyView(NoInfoView::viewFromXibWithNoDataType(kNoBillsType));
    NoInfoView::failedViewOn(m_list);
    layout->addWidget(m_list);
    m_list->show();

    // The page-size argument is ignored because paramsForPage always sends kCount; a network error
    // and a refused answer both end in reply.failed().
    m_list->setRequest([this](int page, int, PagedList::Reply reply) {
        JYWNetworkingHelp::opiExecuteUrl(
            this, QStringLiteral("merchant/getBillList"), paramsForPage(page),
            [reply](const JYWResponse &response) {
                if (const auto rows = billsFromAnswer(response))
                    reply.rows(*rows);
                else
                    reply.failed();
            },
            [reply](const JYWResponse &) { reply.failed(); });
    });
    connect(m_cell, &FlitBillCell::flitBillCellDidDetailClick, this, &FlitBillsViewController::flitBillCellDidDetailClick);
    connect(m_cell, &FlitBillCell::flitBillCellDidPaymentClick, this,
            &FlitBillsViewController::flitBillCellDidPaymentClick);
    // Any post of the bills-changed name marks the list stale, and the reload waits for
    // viewWillAppear, so it happens when the customer comes back to the list.
    connect(NotificationCenter::defaultCenter(), &NotificationCenter::posted, this, [this](const QString &name) {
        if (name == CreditScreens::kBillsChangedNotification)
            m_billsChanged = true;
    });
    // The row of a bill just settled waits for the bills read again: the
    // rows of that read replace it.
    connect(NotificationCenter::defaultCenter(), &NotificationCenter::postedWithInfo, this,
            [this](const QString &name, const QVariantMap &info) {
                const auto settled = settledBill(name, info);
                if (!settled)
                    return;
                // Rows of other bills return nullopt and stay as they are; every row carrying the
                // settled id is rewritten.
                m_list->model()->changeRows([&settled](const QVariant &record) -> std::optional<QVariant> {
                    BillModel bill = record.value<BillModel>();
                    if (bill.billId != settled->first)
                        return std::nullopt;
                    bill.settledText = settled->second;
                    // Its days overdue and to the next due date are no
                    // longer known, nor its boxes' height.
                    bill.beyond = false;
                    bill.remainPaymentDays = false;
                    return QVariant::fromValue(bill);
                });
            });
    // The first page is read as soon as the view is built.
    m_list->beginRefreshing();
}

void FlitBillsViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Only what the customer changed is read again: coming back from a
    // detail merely looked at keeps the pages and the place in them.
    if (!m_billsChanged)
        return;
    // The flag is cleared before the reload starts, so a change posted during the reload marks the
    // list again.
    m_billsChanged = false;
    m_list->beginRefreshing();
}

void FlitBillsViewController::flitBillCellDidDetailClick(int row)
{
    // Ignores a row index that no longer exists, such as one from before a reload shortened the
    // list.
    if (row < 0 || row >= m_list->rowCount())
        return;
    const BillModel bill = m_list->rowAt<BillModel>(row);
    // The detail gets the id it reads the bill with, plus the list's copy of the bill.
    CommonHelp::pushRegistered<FlitBillDetailViewController>(
        this, SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitBillDetailVC,
        [&bill](FlitBillDetailViewController *detail) {
            detail->setBillId(bill.billId);
            detail->setBillModel(bill);
        });
}

void FlitBillsViewController::flitBillCellDidPaymentClick(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const BillModel bill = m_list->rowAt<BillModel>(row);
    // The repayment screen gets the row's bill as the list holds it.
    CommonHelp::pushRegistered<ReimbursementViewController>(
        this, MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC,
        [&bill](ReimbursementViewController *repay) { repay->setBillModel(bill); });
}
