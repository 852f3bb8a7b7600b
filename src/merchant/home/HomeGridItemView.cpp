/*
 * Draws one statistics tile and turns the mouse into either a tap or a press-and-hold.
 * setItemModel switches between the title and value labels and the no-data view, and layoutParts
 * places them by fractions of the tile's height. A left press starts a single-shot timer; if the
 * press is neither released nor moved past the slop before it fires, the hold begins, and each
 * later move and the release are passed on through itemLongPressedOperationBlock in the parent's
 * coordinates. A short release on an empty tile runs NoItemDataClickBlock, and the delete button
 * runs iconViewClickedOperationBlock.
 */
#include "merchant/home/HomeGridItemView.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Side of the delete icon in pixels; its button is 8 pixels larger so the icon has a small margin.
constexpr int kDeleteIconSize = 22;
// A press that wanders further than this before the hold time is a swipe.
constexpr qreal kPressSlop = 8;
} // namespace

HomeGridItemView::HomeGridItemView(QWidget *parent)
    : QWidget(parent)
{
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lbl_Title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(m_title, Palette::textMiddle, Metrics::captionFontSize);
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("lbl_Value"));
    m_value->setTextFormat(Qt::PlainText);
    m_value->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(m_value, Palette::orange, Metrics::figureFontSize);

    m_noData = new QWidget(this);
    m_noData->setObjectName(QStringLiteral("noDataView"));
    // Presses pass through the no-data view to the tile itself, so an empty tile still gets the
    // tap and the hold.
    m_noData->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(m_noData);
    column->setAlignment(Qt::AlignCenter);
    auto *plus = new QLabel(m_noData);
    plus->setPixmap(ImageExtension::imageNamed(QStringLiteral("home_add_tile")));
    plus->setAlignment(Qt::AlignCenter);
    column->addWidget(plus);

    m_deleteIcon = new QPushButton(this);
    m_deleteIcon->setObjectName(QStringLiteral("deleteIconView"));
    m_deleteIcon->setFlat(true);
    m_deleteIcon->setCursor(Qt::PointingHandCursor);
    m_deleteIcon->setIcon(QIcon(ImageExtension::imageNamed(QStringLiteral("fail22"))));
    m_deleteIcon->setIconSize(QSize(kDeleteIconSize, kDeleteIconSize));
    m_deleteIcon->setFixedSize(kDeleteIconSize + 8, kDeleteIconSize + 8);
    m_deleteIcon->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    m_deleteIcon->hide();
    connect(m_deleteIcon, &QPushButton::clicked, this, &HomeGridItemView::iconViewClicked);

    m_pressTimer = new QTimer(this);
    m_pressTimer->setSingleShot(true);
    m_pressTimer->setInterval(kLongPressMs);
    // A hold begins only while the press is still down and has not wandered; the Began event
    // carries the original press point, not the current one.
    connect(m_pressTimer, &QTimer::timeout, this, [this] {
        if (!m_pressing)
            return;
        m_longPressed = true;
        itemLongPressed(PressState::Began, m_pressPoint);
    });

    // The constructor ends in the empty state: no texts, no-data view shown.
    m_title->clear();
    m_value->clear();
    setItemModel(std::nullopt);
}

bool HomeGridItemView::showsStatistic() const
{
    // Needs a record, a type in it and a non-empty type name; any one missing makes the tile show
    // as empty.
    return m_model && m_model->hasType() && !m_model->typeStr().isEmpty();
}

void HomeGridItemView::setItemModel(const std::optional<StatisticsModel> &model)
{
    m_model = model;
    // The labels are hidden rather than cleared, so their old texts stay until a statistic is set
    // again.
    if (!showsStatistic()) {
        // An empty tile keeps its old texts under the no-data view.
        m_noData->show();
        m_title->hide();
        m_value->hide();
        return;
    }
    m_noData->hide();
    m_title->show();
    m_value->show();
    m_title->setText(m_model->typeStr());
    m_value->setText(m_model->valueText());
}

void HomeGridItemView::setHidenIcon(bool hidden)
{
    m_hidenIcon = hidden;
    // Raised when shown so the icon sits above the labels and the no-data view.
    m_deleteIcon->setVisible(!hidden);
    if (!hidden)
        m_deleteIcon->raise();
}

void HomeGridItemView::tapClick()
{
    // With no block set, a tap on an empty tile does nothing.
    if (NoItemDataClickBlock)
        NoItemDataClickBlock();
}

void HomeGridItemView::iconViewClicked()
{
    if (iconViewClickedOperationBlock)
        iconViewClickedOperationBlock(this);
}

void HomeGridItemView::setLifted(bool lifted)
{
    m_lifted = lifted;
    update();
}

void HomeGridItemView::itemLongPressed(PressState state, QPointF pointInTile)
{
    if (itemLongPressedOperationBlock)
        itemLongPressedOperationBlock(this, state, mapToParent(pointInTile));
}

void HomeGridItemView::mousePressEvent(QMouseEvent *event)
{
    // Other buttons fall through to QWidget and never start a hold.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressing = true;
    m_longPressed = false;
    // The press point is both where Began is reported and the origin for the slop test.
    m_pressPoint = event->position();
    m_pressTimer->start();
    event->accept();
}

void HomeGridItemView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressing)
        return;
    // Once the hold has begun, every move is reported and the slop no longer applies.
    if (m_longPressed) {
        itemLongPressed(PressState::Changed, event->position());
        return;
    }
    // Moving past the slop before the timer fires ends the press: no hold, and the release that
    // follows is ignored, so no tap either.
    if ((event->position() - m_pressPoint).manhattanLength() > kPressSlop) {
        m_pressTimer->stop();
        m_pressing = false;
    }
}

void HomeGridItemView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release after a cancelled press, or of another button, is ignored.
    if (!m_pressing || event->button() != Qt::LeftButton)
        return;
    m_pressing = false;
    m_pressTimer->stop();
    // A release after a hold reports Ended and never counts as a tap.
    if (m_longPressed) {
        m_longPressed = false;
        itemLongPressed(PressState::Ended, event->position());
        return;
    }
    // A short press counts as a tap only on an empty tile and only when the release is inside the
    // tile; a statistic tile's tap does nothing.
    if (m_noData->isVisible() && rect().contains(event->position().toPoint()))
        tapClick();
}

void HomeGridItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void HomeGridItemView::layoutParts()
{
    const int w = width();
    const int h = height();
    // For a tile 100 pixels high the title spans y 22 to 48 and the value y 50 to 82, each inset 4
    // pixels from both sides.
    m_title->setGeometry(4, int(h * 0.22), w - 8, int(h * 0.26));
    m_value->setGeometry(4, int(h * 0.50), w - 8, int(h * 0.32));
    m_noData->setGeometry(rect());
    // The delete button is pinned to the top-right corner.
    m_deleteIcon->move(w - m_deleteIcon->width(), 0);
}

void HomeGridItemView::paintEvent(QPaintEvent *)
{
    // Only a lifted tile paints; otherwise the parent's background shows through.
    if (!m_lifted)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), ColorHelp::getColor(Palette::white, 0.92));
    painter.setPen(Palette::color(Palette::separator));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
