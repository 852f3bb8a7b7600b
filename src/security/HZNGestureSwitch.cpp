#include "security/HZNGestureSwitch.h"

#include "ui/ColorHelp.h"
#include "ui/Palette.h"

#include <QPainter>

HZNGestureSwitch::HZNGestureSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

void HZNGestureSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = track.height() / 2;
    painter.setPen(QPen(ColorHelp::getColor(isChecked() ? QStringLiteral("4cd964") : Palette::separator), 1));
    painter.setBrush(isChecked() ? ColorHelp::getColor(QStringLiteral("4cd964")) : QColor(Qt::white));
    painter.drawRoundedRect(track, radius, radius);

    const double knob = track.height() - 2;
    const double x = isChecked() ? track.right() - 1 - knob : track.left() + 1;
    painter.setPen(QPen(ColorHelp::getColor(QStringLiteral("d9d9d9")), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 1, knob, knob));
}
