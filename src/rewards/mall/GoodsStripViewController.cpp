/*
 * Keeps a preview of the first goods of one kind in step with the server. loadGoods asks for page
 * kPage of kCount goods, reloadData grows or shrinks the card cells to match and fills them, and
 * placeCells lets the subclass lay them out. viewDidLoad loads once and sets m_justLoaded so the
 * first viewWillAppear skips a second request. On failure the held goods stay; only with none held
 * does a failed view cover the controller, its retry calling loadGoods.
 */
#include "rewards/mall/GoodsStripViewController.h"

#include "controls/NoInfoView.h"
#include "rewards/mall/GoodsCardCell.h"
#include "rewards/mall/GoodsRequest.h"
#include "rewards/RewardsScreens.h"

GoodsStripViewController::GoodsStripViewController(qint64 accessGoodsType, QWidget *parent)
    : ViewController(parent)
    , m_accessGoodsType(accessGoodsType)
{
}

QList<GoodsCardCell *> GoodsStripViewController::cells() const
{
    QList<GoodsCardCell *> cells;
    // Cells deleted elsewhere leave null pointers, which are skipped.
    for (const QPointer<GoodsCardCell> &cell : m_cells)
        if (cell)
            cells.append(cell);
    return cells;
}

void GoodsStripViewController::viewDidLoad()
{
    // Empty cells show before any answer comes.
    reloadData();
    loadGoods();
    m_justLoaded = true;
}

void GoodsStripViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The first showing follows the load at once: one request is enough.
    // Every later one (back from a pushed screen) asks again.
    if (m_justLoaded) {
        m_justLoaded = false;
        return;
    }
    loadGoods();
}

void GoodsStripViewController::loadGoods()
{
    // A failed request keeps the goods shown; the request class explains it.
    // With none to show, the failed state says so and offers to ask again.
    showFailed(false);
    GoodsRequest::send(
        this, m_accessGoodsType, kPage, kCount,
        [this](const QList<GoodsModel> &goods) {
            m_goods = goods;
            reloadData();
            emit goodsLoaded();
        },
        [this] { showFailed(m_goods.isEmpty()); });
}

NoInfoView *GoodsStripViewController::failedView() const
{
    return m_failedView && !m_failedView->isHidden() ? m_failedView.data() : nullptr;
}

void GoodsStripViewController::showFailed(bool failed)
{
    if (!failed) {
        if (m_failedView)
            m_failedView->hide();
        return;
    }
    if (!m_failedView)
        m_failedView = NoInfoView::failedView([this] { loadGoods(); }, this);
    // It covers the whole controller above the cells; resizeEvent keeps the size in step.
    m_failedView->setGeometry(rect());
    m_failedView->show();
    m_failedView->raise();
}

void GoodsStripViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (m_failedView)
        m_failedView->setGeometry(rect());
}

void GoodsStripViewController::reloadData()
{
    // Never fewer than kCount cells: 2 goods give 4 cells, the last two empty; 6 goods give 6
    // cells.
    const int wanted = qMax<int>(kCount, int(m_goods.size()));
    while (m_cells.size() < wanted) {
        GoodsCardCell *cell = makeCell();
        connect(cell, &GoodsCardCell::goodsTapped, this,
                [this](const GoodsModel &goods) { RewardsScreens::openPrizeDetails(this, goods); });
        m_cells.append(cell);
    }
    while (m_cells.size() > wanted)
        delete m_cells.takeLast().data();
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells.at(i))
            m_cells.at(i)->setGoodsModel(i < m_goods.size() ? std::optional<GoodsModel>(m_goods.at(i)) : std::nullopt);
    }
    placeCells(cells());
}
