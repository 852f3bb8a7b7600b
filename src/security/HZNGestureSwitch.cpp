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
    // A switch that takes no tap (its screen does not know the state yet)
    // is drawn faded, so it does not look like one that ignores the finger.
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = track.height() / 2;
    painter.setPen(QPen(ColorHelp::getColor(isChecked() ? Palette::switchOn : Palette::separator), 1));
    painter.setBrush(isChecked() ? Palette::color(Palette::switchOn) : Palette::color(Palette::white));
    painter.drawRoundedRect(track, radius, radius);

    const double knob = track.height() - 2;
    const double x = isChecked() ? track.right() - 1 - knob : track.left() + 1;
    painter.setPen(QPen(Palette::color(Palette::switchKnobRim), 0.5));
    painter.setBrush(Palette::color(Palette::white));
    painter.drawEllipse(QRectF(x, track.top() + 1, knob, knob));
}
