/*
 * Draws a fading thumb as a child widget covering a scroll area's whole viewport. Each scroll
 * calls flash(), which fits the widget to the viewport, shows and raises it, and restarts a
 * single-shot timer that hides it. While it is visible, it follows range changes and viewport
 * resizes.
 */
#include "ui/ScrollIndicator.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {
constexpr int kThickness = 3;
constexpr int kEdgeGap = 2;
constexpr int kMinLength = 24;
// A translucent dark thumb reads on light and dark content alike.
const QColor kThumb(0, 0, 0, 90);
} // namespace

ScrollIndicator *ScrollIndicator::attach(QAbstractScrollArea *area)
{
    if (!area)
        return nullptr;
    // Looked for among the viewport's direct children, where the constructor puts it.
    if (auto *existing = area->viewport()->findChild<ScrollIndicator *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ScrollIndicator(area);
}

ScrollIndicator::ScrollIndicator(QAbstractScrollArea *area)
    : QWidget(area->viewport())
    , m_area(area)
    , m_linger(new QTimer(this))
{
    setObjectName(QStringLiteral("scrollIndicator"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_linger->setSingleShot(true);
    m_linger->setInterval(kLingerMs);
    connect(m_linger, &QTimer::timeout, this, &QWidget::hide);
    QScrollBar *bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ScrollIndicator::flash);
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        if (isVisible())
            place();
    });
    area->viewport()->installEventFilter(this);
    // Hidden until the first value change; the bar is turned off but still tracks its value and
    // range.
    hide();
}

QRect ScrollIndicator::thumbRect() const
{
    if (!m_area)
        return {};
    const QScrollBar *bar = m_area->verticalScrollBar();
    const int track = m_area->viewport()->height() - 2 * kEdgeGap;
    const int range = bar->maximum() - bar->minimum();
    if (range <= 0 || track <= 0)
        return {};
    const int page = bar->pageStep();
    // The length is the viewport's share of the content, at least 24 unless the track is shorter;
    // with a track of 396, a page of 400 and a range of 1200, it is 396*400/1600 = 99.
    const int length = qBound(qMin(kMinLength, track), int(qint64(track) * page / (range + page)), track);
    // The offset runs from 0 at the minimum to track minus length at the maximum; qint64 keeps the
    // product from overflowing.
    const int offset = int(qint64(track - length) * (bar->value() - bar->minimum()) / range);
    return QRect(m_area->viewport()->width() - kThickness - kEdgeGap, kEdgeGap + offset, kThickness, length);
}

void ScrollIndicator::flash()
{
    place();
    // Content that fits gives an empty thumb, so nothing shows.
    if (thumbRect().isEmpty()) {
        hide();
        return;
    }
    show();
    raise();
    m_linger->start();
}

void ScrollIndicator::place()
{
    if (m_area)
        setGeometry(m_area->viewport()->rect());
    update();
}

bool ScrollIndicator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void ScrollIndicator::paintEvent(QPaintEvent *)
{
    const QRect thumb = thumbRect();
    if (thumb.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kThumb);
    painter.drawRoundedRect(thumb, kThickness / 2.0, kThickness / 2.0);
}
