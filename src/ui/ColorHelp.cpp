/*
 * Turns six-digit hex names into colours and paints two-colour linear gradients. getColor reads
 * each colour channel through hexPiece, which gives 0 for any bad piece. drawGradientColor turns
 * the painter so the gradient runs along x, then fills a band sized from everything the painter
 * can reach.
 */
#include "ui/ColorHelp.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

namespace {
// Reads the two characters at from as one byte. A position past the end reads as NUL, which fails
// the digit test, so "ff" gives 255 and "f" or "fg" gives 0.
int hexPiece(const QString &hex, int from)
{
    // Only two real hex digits count; toInt would also take signs and spaces.
    int value = 0;
    for (int i = from; i < from + 2; ++i) {
        const char16_t c = i < hex.size() ? hex.at(i).toLower().unicode() : u'\0';
        int nibble = -1;
        if (c >= u'0' && c <= u'9')
            nibble = c - u'0';
        else if (c >= u'a' && c <= u'f')
            nibble = c - u'a' + 10;
        if (nibble < 0)
            return 0;
        value = value * 16 + nibble;
    }
    return value;
}
} // namespace

QColor ColorHelp::getColor(const QString &hex)
{
    return getColor(hex, 1.0);
}

QColor ColorHelp::getColor(const QString &hex, double alpha)
{
    QColor colour(hexPiece(hex, 0), hexPiece(hex, 2), hexPiece(hex, 4));
    // Alpha outside 0 to 1 is clamped, so 1.5 gives an opaque colour.
    colour.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return colour;
}

void ColorHelp::drawGradientColor(QPainter *painter, const QRectF &, const QPointF &start, const QPointF &end,
                                  GradientDrawingOptions options, const QColor &startColor, const QColor &endColor)
{
    if (!painter || !painter->isActive())
        return;
    const QLineF axis(start, end);
    if (axis.length() <= 0)
        return;

    // Everything that can be painted, in the painter's own coordinates.
    QRectF area = painter->hasClipping() ? painter->clipBoundingRect()
                                         : painter->transform().inverted().mapRect(
                                             QRectF(QPointF(0, 0), QSizeF(painter->device()->width(),
                                                                          painter->device()->height())));
    // The same area seen from the gradient's axis.
    area = QTransform().translate(-start.x(), -start.y()).map(QPolygonF(area)).boundingRect();
    // Rotating by the axis angle undoes the painter's later rotate(-angle), so the area's left and
    // right are distances along the axis.
    area = QTransform().rotate(axis.angle()).map(QPolygonF(area)).boundingRect();
    // Lay the gradient along x: start at 0, end at the axis length.
    painter->save();
    painter->translate(start);
    painter->rotate(-axis.angle());
    // Without the option the band begins at the start point; with it, the band reaches back to the
    // area's edge if that lies before it.
    const qreal from = options.testFlag(DrawsBeforeStartLocation) ? qMin<qreal>(area.left(), 0) : 0;
    const qreal to = options.testFlag(DrawsAfterEndLocation) ? qMax(area.right(), axis.length()) : axis.length();
    QLinearGradient gradient(QPointF(0, 0), QPointF(axis.length(), 0));
    gradient.setColorAt(0, startColor.toRgb());
    gradient.setColorAt(1, endColor.toRgb());
    painter->fillRect(QRectF(QPointF(from, area.top()), QPointF(to, area.bottom())), gradient);
    painter->restore();
}
