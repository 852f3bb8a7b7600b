#pragma once

#include "merchant/home/StatisticsModel.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

// One tile of a home page: a statistic's title and value, or, for an empty
// slot (or a code this build cannot name), a no-data view whose tap opens
// the data options editor. Pressing and holding lifts the tile; the page
// does the dragging. The tile keeps its record even when it shows empty, so
// a save of the page never loses a setting the merchant did not touch.
class HomeGridItemView : public QWidget
{
    Q_OBJECT
public:
    enum class PressState { Began, Changed, Ended, Cancelled };
    static constexpr int kLongPressMs = 500;

    explicit HomeGridItemView(QWidget *parent = nullptr);

    const std::optional<StatisticsModel> &itemModel() const { return m_model; }
    void setItemModel(const std::optional<StatisticsModel> &model);
    // The record the tile holds, changed in place by the page's saves.
    std::optional<StatisticsModel> &mutableItemModel() { return m_model; }
    // A statistic this build can name is shown; anything else is empty.
    bool showsStatistic() const;

    bool hidenIcon() const { return m_hidenIcon; }
    void setHidenIcon(bool hidden);

    std::function<void()> NoItemDataClickBlock;
    // Every event of the tile's press-and-hold, with the touch point in the
    // coordinates of the tile's parent (the page).
    std::function<void(HomeGridItemView *tile, PressState state, QPointF point)> itemLongPressedOperationBlock;
    std::function<void(HomeGridItemView *tile)> iconViewClickedOperationBlock;

    QLabel *lbl_Title() const { return m_title; }
    QLabel *lbl_Value() const { return m_value; }
    QPushButton *deleteIconView() const { return m_deleteIcon; }
    QWidget *noDataView() const { return m_noData; }

    // A tap on the no-data view.
    void tapClick();
    void iconViewClicked();

    // Lifted tiles are drawn on white so they read over their neighbours.
    void setLifted(bool lifted);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void itemLongPressed(PressState state, QPointF pointInTile);
    void layoutParts();

    std::optional<StatisticsModel> m_model;
    bool m_hidenIcon = true;
    bool m_lifted = false;
    QLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
    QPushButton *m_deleteIcon = nullptr;
    QWidget *m_noData = nullptr;
    QTimer *m_pressTimer = nullptr;
    bool m_pressing = false;
    bool m_longPressed = false;
    QPointF m_pressPoint;
};
