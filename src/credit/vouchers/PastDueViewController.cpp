/*
 * Lists the user's expired and used vouchers in a PagedList drawn by PastDueCell, paging by
 * cursor. Each page asks red/getInvalidRedList for kCount rows after the last row's redPacketId.
 * Tapping a row pushes DetailsViewController with that row's voucher. The same cell also builds
 * each row's plain-text form, so that text and the drawn card show the same mark.
 */
#include "credit/vouchers/PastDueViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "credit/CreditScreens.h"
#include "credit/vouchers/DetailsViewController.h"
#include "credit/vouchers/PastDueCell.h"
#include "credit/vouchers/RedPacketModel.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QJsonArray>
#include <QVBoxLayout>

namespace {
// Empty-state kind "没有红包记录~~".
constexpr int kNoRecordsType = 4;
} // namespace

PastDueViewController::PastDueViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("PastDueViewController"));
}

QJsonObject PastDueViewController::paramsForCursor(const QVariant &redPacketId) const
{
    QJsonObject params = getParams();
    // count is the same kCount the list is given as its page size.
    params.insert(QStringLiteral("count"), kCount);
    // A null cursor stands for the first page, which is sent without redPacketId; later pages send
    // the id of the last row shown.
    if (!redPacketId.isNull())
        params.insert(QStringLiteral("redPacketId"), redPacketId.toLongLong());
    return params;
}

void PastDueViewController::viewDidLoad()
{
    setTitle(QStringLiteral("过期券"));
    ViewExtension::fillBackground(this, Palette::color(Palette::background));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new PagedList(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setPageSize(kCount);
    m_tableView->setBackgroundColor(Palette::color(Palette::background));
    m_tableView->setNoMoreDataText(QStringLiteral("没有更多可用券啦"));
    // Parented to the list, so the delegate lives exactly as long as the list does.
    m_cell = new PastDueCell(m_tableView);
    m_tableView->setItemDelegate(m_cell);
    m_tableView->model()->setTextFunction([this](const QVariant &row) {
        const RedPacketModel red = row.value<RedPacketModel>();
        // Takes the mark from the cell, so the text reads the same 已使用 or 已过期 as the card.
        return QStringLiteral("%1 %2 %3").arg(red.redPacketName, red.validityText(), m_cell->lbl_overdueText(red));
    });
    m_noView = NoInfoView::viewFromXibWithNoDataType(kNoRecordsType);
    m_noView->setObjectName(QStringLiteral("noView"));
    m_tableView->setEmptyView(m_noView);
    NoInfoView::failedViewOn(m_tableView);
    layout->addWidget(m_tableView);

    // The cursor for the next page is the redPacketId of the last row loaded; the second argument
    // of the request is ignored.
    m_tableView->setCursorRequest(
        [](const QVariant &row) { return QVariant(row.value<RedPacketModel>().redPacketId); },
        [this](const QVariant &cursor, int, PagedList::Reply reply) {
            JYWNetworkingHelp::executeUrl(
                this, QStringLiteral("red/getInvalidRedList"), paramsForCursor(cursor),
                [reply](const JYWResponse &response) {
                    // A rejected answer and an unreadable voucher list are both reported as
                    // failures rather than as an empty page.
                    if (!AnswerCheck::acceptQuietly(response)) {
                        reply.failed();
                        return;
                    }
                    const auto reds = RedPacketModel::redPacketsOfAnswer(response.textDictionary());
                    if (!reds) {
                        reply.failed();
                        return;
                    }
                    QVariantList rows;
                    for (const RedPacketModel &red : *reds)
                        rows.append(QVariant::fromValue(red));
                    // An empty but readable list is handed over as rows, not as a failure.
                    reply.rows(rows);
                },
                [reply](const JYWResponse &) { reply.failed(); });
        });
    connect(m_tableView, &PagedList::rowClicked, this, &PastDueViewController::openDetails);
    // The first load starts as soon as the page is built.
    m_tableView->beginRefreshing();
}

void PastDueViewController::openDetails(int row)
{
    // Ignores a click index outside the rows the list now holds.
    if (row < 0 || row >= m_tableView->rowCount())
        return;
    // The voucher is set in the setup callback, so the details page has it when it builds its
    // labels and makes its request.
    CommonHelp::pushRegistered<DetailsViewController>(
        this, CommonHelp::kClassNames, CreditScreens::kDetailsViewController,
        [&](DetailsViewController *details) { details->setRedPacketModel(m_tableView->rowAt<RedPacketModel>(row)); });
}
