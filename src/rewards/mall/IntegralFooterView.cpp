#include "rewards/mall/IntegralFooterView.h"

#include "ui/Palette.h"

#include <QPainter>

IntegralFooterView::IntegralFooterView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IntegralFooterView"));
    setFixedHeight(kHeight);
}

void IntegralFooterView::paintEvent(QPaintEvent *)
{
    // Painted here: the table clears the background of its section footers.
    QPainter painter(this);
    painter.fillRect(rect(), Palette::color(Palette::standardGreen));
}
