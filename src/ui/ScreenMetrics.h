#pragma once

// Sizes that follow the phone's width class. Many of the customer and mall
// screens are drawn for a 375-point screen and scaled for the two other
// classes: narrower screens (below 375) by 320 / 375, wider ones (above 375)
// by 414 / 375. The factor depends on the class only, so any narrow screen
// (320, 360) uses the same one.
//
// The width is the window's (375 on this app's phone-sized window); tests set
// another with ScreenWidthScope to check the sizes of every class.
namespace ScreenMetrics {

enum class WidthClass { Narrow, Standard, Wide };

// The design width the sizes are given for.
inline constexpr double designWidth = 375;
inline constexpr double narrowWidth = 320;
inline constexpr double wideWidth = 414;

// The screen width the sizes follow now.
double screenWidth();
// Overrides the screen width (0 goes back to the window's); for tests.
void setScreenWidthForTesting(double width);

WidthClass widthClass(double width);
inline WidthClass widthClass() { return widthClass(screenWidth()); }

// 320 / 375, 1 or 414 / 375 by the class of the width.
double factor(double width);
inline double factor() { return factor(screenWidth()); }

// A size given for the 375-point design, for the width's class.
inline double scaled(double designValue, double width) { return designValue * factor(width); }
inline double scaled(double designValue) { return scaled(designValue, screenWidth()); }

// Sets the screen width for as long as it lives.
class ScreenWidthScope
{
public:
    explicit ScreenWidthScope(double width) { setScreenWidthForTesting(width); }
    ~ScreenWidthScope() { setScreenWidthForTesting(0); }
    ScreenWidthScope(const ScreenWidthScope &) = delete;
    ScreenWidthScope &operator=(const ScreenWidthScope &) = delete;
};

} // namespace ScreenMetrics
