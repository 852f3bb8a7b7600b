/*
 * Draws a centred row of round dots, one per page, with the current page's dot in its own colour.
 * The count and the current page are clamped together and each change repaints. A tappable control
 * turns a finished left click into a step request of -1 or +1, and leaves changing the page to
 * whoever receives the signal.
 */
#include "controls/PageControl.h"
#include "ui/Palette.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kDot = 7;
constexpr int kSpacing = 9;
} // namespace

PageControl::PageControl(QWidget *parent)
    : QWidget(parent)
    , m_otherColor(255, 255, 255, 128)
    , m_currentColor(Palette::color(Palette::white))
{
    // Display only at first, so clicks reach the widget underneath until setTappable(true) is
    // called.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageControl::setTappable(bool tappable)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !tappable);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PageControl::mousePressEvent(QMouseEvent *event)
{
    // Taken, so the release comes here too.
    event->accept();
}

void PageControl::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the control and released outside it does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // In a 100-wide control a release at x 50 gives +1 and one at x 49 gives -1.
    emit stepRequested(event->position().x() >= width() / 2.0 ? 1 : -1);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    // Clamps the current page again for the new count, so going from 5 pages to 2 moves page 4 to
    // page 1.
    setCurrentPage(m_current);
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = m_pages > 0 ? qBound(0, page, m_pages - 1) : 0;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor &colour)
{
    m_otherColor = colour;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &colour)
{
    m_currentColor = colour;
    update();
}

QSize PageControl::sizeHint() const
{
    // Three pages give 3*7 + 2*9 = 39; zero pages give -9, which is held at 0.
    return QSize(qMax(0, m_pages * kDot + (m_pages - 1) * kSpacing), 20);
}

void PageControl::paintEvent(QPaintEvent *)
{
    if (m_pages <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int total = m_pages * kDot + (m_pages - 1) * kSpacing;
    // Centres the dots as a block, so a width beyond sizeHint is split evenly on both sides.
    const qreal left = (width() - total) / 2.0;
    const qreal top = (height() - kDot) / 2.0;
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? m_currentColor : m_otherColor);
        painter.drawEllipse(QRectF(left + i * (kDot + kSpacing), top, kDot, kDot));
    }
}
