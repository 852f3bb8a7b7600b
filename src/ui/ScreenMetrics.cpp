/*
 * Works out the width that sizes follow: a positive test override comes first, then the window's
 * phone width. It maps any width to its class and to a scale factor against the 375 design.
 */
#include "ui/ScreenMetrics.h"

#include "ui/Window.h"

namespace {
double &widthOverride()
{
    static double width = 0;
    return width;
}
} // namespace

double ScreenMetrics::screenWidth()
{
    if (widthOverride() > 0)
        return widthOverride();
    return Window::phoneSize().width();
}

void ScreenMetrics::setScreenWidthForTesting(double width)
{
    widthOverride() = width > 0 ? width : 0;
}

ScreenMetrics::WidthClass ScreenMetrics::widthClass(double width)
{
    if (width < designWidth)
        return WidthClass::Narrow;
    // Exactly 375 is Standard, with factor 1; 360 is Narrow and scales by 320 / 375, about 0.853.
    return width > designWidth ? WidthClass::Wide : WidthClass::Standard;
}

double ScreenMetrics::factor(double width)
{
    switch (widthClass(width)) {
    case WidthClass::Narrow:
        return narrowWidth / designWidth;
    case WidthClass::Wide:
        return wideWidth / designWidth;
    case WidthClass::Standard:
        break;
    }
    return 1;
}
