#include "ui/ColorHelp.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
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
    colour.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return colour;
}

void ColorHelp::drawGradientColor(QPainter *painter, const QRectF &rect, const QPointF &start,
                                  const QPointF &end, const QColor &startColor, const QColor &endColor)
{
    if (!painter)
        return;
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, startColor);
    gradient.setColorAt(1, endColor);
    painter->fillRect(rect, gradient);
}
