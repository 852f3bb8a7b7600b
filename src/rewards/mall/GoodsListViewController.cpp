/*
 * Builds the shared paged goods list. viewDidLoad sets up a PagedList of kCount rows a page, a row
 * delegate that paints each row through the subclass's stamp, the subclass's header and the
 * statement footer, then gives the list a request function. Each page the list asks for goes out
 * through GoodsRequest, and its records come back wrapped as QVariant rows, or as a failure. A
 * tapped row is read through goodsAt and opens its prize details.
 */
#include "rewards/mall/GoodsListViewController.h"

#include "controls/NoInfoView.h"
#include "rewards/mall/GoodsRequest.h"
#include "rewards/RewardsScreens.h"
#include "ui/CopyrightStatementView.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"
#include "ui/WidgetRowDelegate.h"

#include <QListView>
#include <QVBoxLayout>

#include <cmath>

GoodsListViewController::GoodsListViewController(qint64 accessGoodsType, QWidget *parent)
    : ViewController(parent)
    , m_accessGoodsType(accessGoodsType)
{
}

GoodsModel GoodsListViewController::goodsAt(int row) const
{
    // Before viewDidLoad has run there is no list, so every row gives an empty record.
    return m_list ? m_list->rowAt<GoodsModel>(row) : GoodsModel();
}

void GoodsListViewController::viewDidLoad()
{
    ViewExtension::fillBackground(this, Palette::color(Palette::background));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_list = new PagedList(this);
    m_list->setObjectName(QStringLiteral("goodsList"));
    m_list->setPageSize(kCount);
    m_list->setShortPageEndsList(true);
    m_list->setHidesFooterAtEnd(true);
    m_list->setBackgroundColor(Palette::color(Palette::background));
    // Rows share one stamp at a fixed height, rounded from the subclass's rowHeight (97.6 gives
    // 98); the last function gives each row's small image address as its list of pictures.
    m_delegate = new WidgetRowDelegate(
        makeStamp(), m_list->listView(), int(std::lround(rowHeight())),
        [this](QWidget *stamp, const QVariant &row) { fillStamp(stamp, row.value<GoodsModel>()); },
        [](const QVariant &row) { return QStringList{row.value<GoodsModel>().smallImage}; });
    m_list->setItemDelegate(m_delegate);
    NoInfoView::failedViewOn(m_list);
    m_list->model()->setTextFunction([](const QVariant &row) { return row.value<GoodsModel>().name; });
    layout->addWidget(m_list, 1);
    // The header comes from the subclass and is nullptr by default.
    m_list->setTableHeaderView(makeHeader());
    m_copyright = new CopyrightStatementView;
    m_copyright->setObjectName(QStringLiteral("copyrightView"));
    m_list->setTableFooterView(m_copyright);
    m_list->show();

    // Page and count come from the list; each call must end in either reply.rows or reply.failed.
    m_list->setRequest([this](int page, int count, PagedList::Reply reply) {
        GoodsRequest::send(
            this, m_accessGoodsType, page, count,
            [reply](const QList<GoodsModel> &goods) {
                QVariantList rows;
                rows.reserve(goods.size());
                for (const GoodsModel &g : goods)
                    rows.append(QVariant::fromValue(g));
                reply.rows(rows);
            },
            [reply] { reply.failed(); });
    });
    connect(m_list, &PagedList::rowClicked, this, [this](int row) {
        // Only a row inside the rows the list holds now opens details.
        if (row >= 0 && row < m_list->rowCount())
            RewardsScreens::openPrizeDetails(this, goodsAt(row));
    });
    // Asks for page 1 only after the delegate, header, footer and request are all set.
    m_list->beginRefreshing();
}
