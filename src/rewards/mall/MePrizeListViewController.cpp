/*
 * Builds the "my prizes" screen when its view loads. The screen is a paged list whose rows are all
 * painted by one PrizeCell stamp through a row delegate, with a NoPrizeView shown while the list
 * is empty. A request function asks points/entityGoodsList for each page. The first refresh starts
 * only after that function is set. The empty view reports its button tap back to this controller,
 * which pops itself only when it is the top of its navigation stack.
 */
#include "rewards/mall/MePrizeListViewController.h"

#include "controls/NoInfoView.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "rewards/mall/NoPrizeView.h"
#include "rewards/mall/PrizeCell.h"
#include "ui/AnswerCheck.h"
#include "ui/NavigationStack.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/WidgetRowDelegate.h"

#include <QListView>
#include <QVBoxLayout>

MePrizeListViewController::MePrizeListViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("MePrizeListViewController"));
}

void MePrizeListViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的奖品"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new PagedList(this);
    m_list->setObjectName(QStringLiteral("prizeList"));
    // kCount (10) becomes the list's page size, and the list passes it back as the count argument
    // of each request.
    m_list->setPageSize(kCount);
    m_list->setShortPageEndsList(true);
    m_list->setHidesFooterAtEnd(true);
    m_list->setBackgroundColor(Palette::color(Palette::background));
    // One PrizeCell serves as the stamp for every row: the first lambda loads the row's
    // EntityGoodModel into it before painting, and the second gives the row's one image URL.
    m_delegate = new WidgetRowDelegate(
        new PrizeCell, m_list->listView(), PrizeCell::kRowHeight,
        [](QWidget *stamp, const QVariant &row) {
            static_cast<PrizeCell *>(stamp)->setEntityGoodModel(row.value<EntityGoodModel>());
        },
        [](const QVariant &row) { return QStringList{row.value<EntityGoodModel>().image}; });
    m_list->setItemDelegate(m_delegate);
    m_list->model()->setTextFunction([](const QVariant &row) { return row.value<EntityGoodModel>().name; });
    m_noPrizeView = new NoPrizeView;
    m_noPrizeView->setDelegate(this);
    m_list->setEmptyView(m_noPrizeView);
    NoInfoView::failedViewOn(m_list);
    layout->addWidget(m_list);
    m_list->show();

    // Every page request carries the common params plus page and count; whichever callback runs
    // answers the list through its own copy of reply.
    m_list->setRequest([this](int page, int count, PagedList::Reply reply) {
        QJsonObject params = getParams();
        params.insert(QStringLiteral("count"), count);
        params.insert(QStringLiteral("page"), page);
        JYWNetworkingHelp::executeUrl(
            this, QStringLiteral("points/entityGoodsList"), params,
            [reply](const JYWResponse &response) {
                // A rejected answer, an answer whose rows cannot be read and a transport failure
                // all end the same way, as reply.failed().
                if (!AnswerCheck::acceptQuietly(response)) {
                    reply.failed();
                    return;
                }
                if (const auto rows = EntityGoodModel::rowsOfAnswer(response.textDictionary()))
                    reply.rows(*rows);
                else
                    reply.failed();
            },
            [reply](const JYWResponse &) { reply.failed(); });
    });
    // This must come after setRequest, so that the first refresh has a request to call.
    m_list->beginRefreshing();
}

void MePrizeListViewController::didBackClick(NoPrizeView *)
{
    // A tap while another screen covers this one, or while it sits outside any stack, does
    // nothing.
    if (NavigationStack *stack = navigationController())
        if (stack->topViewController() == this)
            stack->popViewControllerAnimated(true);
}
