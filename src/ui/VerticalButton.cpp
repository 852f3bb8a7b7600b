/*
 * Lays out a stateful button with its image above its title.
 */
#include "ui/VerticalButton.h"

#include <cmath>

VerticalButton::VerticalButton(QWidget *parent)
    : StatefulButton(parent)
{
}

VerticalButton::VerticalButton(const QString &title, QWidget *parent)
    : StatefulButton(title, parent)
{
}

void VerticalButton::layoutContent(QRect *imageRect, QRect *titleRect) const
{
    const QSize image = imageSize();
    *imageRect = QRect(QPoint((width() - image.width()) / 2, 0), image);
    // The title starts at 70 % of the height, rounded: a 50-high button gives top 35 and a 15-high
    // title band.
    const int top = int(std::lround(0.7 * height()));
    *titleRect = QRect(0, top, width(), height() - top);
}
