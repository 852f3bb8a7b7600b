/*
 * Paints a button's background colour in a rectangle whose bottom-left corner alone is rounded,
 * and fills nothing when the colour is invalid.
 */
#include "ui/LeftBottomCornerRoundButton.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kRadius = 10;
}

LeftBottomCornerRoundButton::LeftBottomCornerRoundButton(QWidget *parent)
    : StatefulButton(parent)
{
}

LeftBottomCornerRoundButton::LeftBottomCornerRoundButton(const QString &title, QWidget *parent)
    : StatefulButton(title, parent)
{
}

QPainterPath LeftBottomCornerRoundButton::shapeFor(const QRectF &rect)
{
    // The radius is capped at half the shorter side: a 30×12 button gets 6, so the arc fits.
    const qreal r = qMin(kRadius, qMin(rect.width(), rect.height()) / 2);
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.bottomRight());
    path.lineTo(rect.left() + r, rect.bottom());
    // The arc starts at the bottom (270°) and sweeps -90° to the left edge; closeSubpath then
    // draws up to the top-left.
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    path.closeSubpath();
    return path;
}

void LeftBottomCornerRoundButton::paintBackground(QPainter &painter)
{
    // The background colour is only ever drawn in this shape.
    const QColor fill = backgroundColor();
    if (fill.isValid())
        painter.fillPath(shapeFor(rect()), fill);
}
