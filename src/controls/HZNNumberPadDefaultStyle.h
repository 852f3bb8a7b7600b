#pragma once

#include "controls/HZNNumberPadStyle.h"

// The app's one pad look: white digit keys on a grey grid, grey function keys,
// 216 points high and as wide as the phone screen.
class HZNNumberPadDefaultStyle : public HZNNumberPadStyle
{
public:
    static constexpr qreal kPadHeight = 216;

    QRectF numberPadFrame() const override;
    // Half a point on a 2x screen, one point elsewhere.
    qreal separator() const override;
    QColor numberPadBackgroundColor() const override;
    QFont numberButtonFont() const override;
    QColor numberButtonBackgroundColor() const override;
    QColor numberButtonHighlightedColor() const override;
    QColor numberButtonTextColor() const override;
    QFont functionButtonFont() const override;
    QColor functionButtonBackgroundColor() const override;
    QColor functionButtonHighlightedColor() const override;
    QColor functionButtonTextColor() const override;
    QPixmap clearFunctionButtonImage() const override;
    QPixmap clearFunctionButtonHighlitedImage() const override;
};
