#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRectF;
class QPointF;

// Colours are named across the app as six hex digits, RRGGBB, no '#'.
class ColorHelp
{
public:
    static QColor getColor(const QString &hex);
    // Characters after the sixth are ignored. A piece that is missing or not
    // hex reads as 0, so a short or malformed text gives a defined colour.
    static QColor getColor(const QString &hex, double alpha);
    // Two-colour linear gradient from start to end; the rect is only a hint.
    static void drawGradientColor(QPainter *painter, const QRectF &rect, const QPointF &start,
                                  const QPointF &end, const QColor &startColor, const QColor &endColor);
};
