#pragma once

#include "ui/ScreenMetrics.h"

#include <QMarginsF>
#include <QSizeF>

// How the mall's exchange grid places its goods: two per row across the
// screen, 145 high at 375 points, scaled by the width class.
class HotForFlowLayout
{
public:
    static constexpr int columns = 2;
    static constexpr double itemDesignHeight = 145;
    static constexpr double minimumInteritemSpacing = 1;
    static constexpr double minimumLineSpacing = 15;
    static constexpr double sideInset = 15;
    static constexpr double bottomDesignInset = 10;

    static QSizeF itemSize(double screenWidth)
    {
        return {(screenWidth - 3 * sideInset) / columns, itemDesignHeight * ScreenMetrics::factor(screenWidth)};
    }
    // top, left, bottom, right as the section inset reads.
    static QMarginsF sectionInset(double screenWidth)
    {
        return {sideInset, 0, sideInset, bottomDesignInset * ScreenMetrics::factor(screenWidth)};
    }
};
