#pragma once

#include <QColor>
#include <QFlags>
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
    // Whether the end colours also fill the area before the start point and
    // after the end point (measured along the gradient's direction).
    enum GradientDrawingOption {
        DrawsBeforeStartLocation = 0x1,
        DrawsAfterEndLocation = 0x2,
    };
    Q_DECLARE_FLAGS(GradientDrawingOptions, GradientDrawingOption)

    // Two-colour linear gradient from start to end over everything the
    // painter may paint (its clip, else its whole device): only the band
    // between the two points unless the options extend it. The rect is not
    // used; a gradient of no length draws nothing.
    static void drawGradientColor(QPainter *painter, const QRectF &rect, const QPointF &start,
                                  const QPointF &end, GradientDrawingOptions options, const QColor &startColor,
                                  const QColor &endColor);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ColorHelp::GradientDrawingOptions)
