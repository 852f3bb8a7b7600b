#pragma once

#include "merchant/home/HomeGridItemView.h"
#include "merchant/home/StatisticsModel.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>

class QParallelAnimationGroup;

// One home page: six slots in two columns and three rows of tiles over thin
// grid lines. Press and hold lifts a tile and shows its delete icon;
// dragging moves a placeholder through the slots; letting go drops the tile
// into the placeholder's slot and saves the page's order on the server.
//
// Slots are computed from the page width (W/2 x W/4 each) and the drag is
// hit-tested against those computed frames, never against tiles that are
// still sliding, so a drag reads the same however fast it goes.
class HomeGridView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlotsPerPage = int(StatisticsModel::kSlotsPerPage);
    static constexpr int kMoveAnimationMs = 500;
    static constexpr qreal kLiftStretch = 1.1;

    explicit HomeGridView(QWidget *parent = nullptr);

    int page() const { return m_page; }
    void setPage(int page) { m_page = page; }
    // Run when an empty tile is tapped; set it before the records.
    void setNoDataClickBlock(std::function<void()> block) { m_noDataClickBlock = std::move(block); }
    // Builds the tiles: the records sorted by slot, gaps and the rest of the
    // six slots as empty tiles; records beyond six (or sharing a slot) add tiles below.
    void setGridModelsArray(const QList<StatisticsModel> &models);
    QList<StatisticsModel> gridModelsArray() const { return m_models; }

    // The tiles in slot order; during a drag the placeholder stands in the
    // dragged tile's place.
    QList<HomeGridItemView *> itemsArray() const { return m_items; }
    HomeGridItemView *placeholderView() const { return m_placeholder; }
    HomeGridItemView *currentPressedView() const { return m_pressed; }
    bool isDragging() const { return m_dragging; }

    // The tile pressed last hides its delete icon.
    void hidePressedViewIcon();

    static int rowCountWithItemsCount(int count) { return (count + 1) / 2; }
    // Frame of slot position k (from 0) for the page width.
    QRectF slotFrame(int k) const;
    // Bottom edge of the last tile.
    qreal contentHeight() const;

    // Every event of a tile's press-and-hold; point in the page's coordinates.
    void buttonLongPressed(HomeGridItemView *tile, HomeGridItemView::PressState state, QPointF point);
    // Sends the page's order (one settings entry per slot).
    void saveItemsSettingCache();
    // Clears the tile's statistic on the server; the tile empties only when
    // the server agrees. Does nothing for an empty tile.
    void deleteView(HomeGridItemView *tile);

    // True while tiles slide to their slots.
    bool isAnimating() const { return !m_animation.isNull(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    HomeGridItemView *addHomeGridItemView(const std::optional<StatisticsModel> &model);
    void setupSubviewsFrame();
    void animateToSlots(std::function<void()> finished = {});
    void finishDrag();
    QRectF liftedFrame(const QRectF &slot) const;

    int m_page = 0;
    std::function<void()> m_noDataClickBlock;
    QList<StatisticsModel> m_models;
    QList<HomeGridItemView *> m_items;
    HomeGridItemView *m_placeholder = nullptr;
    QPointer<HomeGridItemView> m_pressed;
    QRectF m_pressedFrame;   // the pressed tile's slot when its press began
    QRectF m_floatingFrame;  // where the dragged tile follows the touch
    QPointF m_lastPoint;
    bool m_dragging = false;
    QPointer<QParallelAnimationGroup> m_animation;
};
