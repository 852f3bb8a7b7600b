/*
 * Accepts both press and release so neither reaches the row beneath, and emits tapped only for a
 * left-button release inside its own rect.
 */
#include "rewards/mall/IntegralTapView.h"

#include <QMouseEvent>

void IntegralTapView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void IntegralTapView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}
