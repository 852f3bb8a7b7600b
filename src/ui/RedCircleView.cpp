/*
 * Fills the widget with an antialiased red rounded rectangle and lets mouse events pass to what
 * lies beneath; the default constructor hands an invalid frame on, so no geometry is set.
 */
#include "ui/RedCircleView.h"

#include <QPainter>
#include <QPainterPath>

RedCircleView::RedCircleView(QWidget *parent)
    : RedCircleView(QRect(), parent)
{
}

RedCircleView::RedCircleView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    if (frame.isValid())
        setGeometry(frame);
    m_radius = width() / 2.0;
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RedCircleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(path, QColor(Qt::red));
}
