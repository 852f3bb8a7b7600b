#pragma once

#include <QMarginsF>
#include <QSizeF>

// How the mall's lottery strip places its goods: one sideways row of fixed
// 150 by 130 cards, 10 apart.
class PopularLatteryFlowLayout
{
public:
    static constexpr double minimumInteritemSpacing = 1;
    static constexpr double minimumLineSpacing = 10;

    static QSizeF itemSize() { return {150, 130}; }
    static QMarginsF sectionInset() { return {15, 0, 15, 10}; }
};
