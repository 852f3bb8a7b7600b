#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>

// Where a number pad takes every metric, colour, font and image from. The
// pad keeps one style for its whole life unless its owner swaps it; only the
// layout reads the style again after construction.
class HZNNumberPadStyle
{
public:
    virtual ~HZNNumberPadStyle() = default;

    virtual QRectF numberPadFrame() const = 0;
    // Width of the gaps between keys.
    virtual qreal separator() const = 0;
    // Shows through the gaps.
    virtual QColor numberPadBackgroundColor() const = 0;
    virtual QFont numberButtonFont() const = 0;
    virtual QColor numberButtonBackgroundColor() const = 0;
    virtual QColor numberButtonHighlightedColor() const = 0;
    virtual QColor numberButtonTextColor() const = 0;
    virtual QFont functionButtonFont() const = 0;
    virtual QColor functionButtonBackgroundColor() const = 0;
    virtual QColor functionButtonHighlightedColor() const = 0;
    virtual QColor functionButtonTextColor() const = 0;
    virtual QPixmap clearFunctionButtonImage() const = 0;
    virtual QPixmap clearFunctionButtonHighlitedImage() const = 0;
};
