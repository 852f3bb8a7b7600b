#include "security/HZNCircle.h"

#include "ui/ColorHelp.h"
#include "ui/Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

HZNCircle::HZNCircle(QWidget *parent) : QWidget(parent)
{
    setup();
}

void HZNCircle::setup()
{
    // The grid below draws the connecting lines; the circle must not hide them.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HZNCircle::setState(int state)
{
    m_state = state;
    update();
}

void HZNCircle::setAngle(double angle)
{
    m_angle = angle;
    update();
}

QColor HZNCircle::outCircleColor() const
{
    switch (m_state) {
    case StateSelected:
    case StateLastSelected:
        return Palette::color(Palette::gestureTouched);
    case StateError:
    case StateLastError:
        return Palette::color(Palette::orange);
    default:
        return Palette::color(Palette::gestureIdle);
    }
}

QColor HZNCircle::inCircleColor() const
{
    // A touched or failed circle has a dot of its ring's colour; an idle one none.
    switch (m_state) {
    case StateSelected:
    case StateLastSelected:
    case StateError:
    case StateLastError:
        return outCircleColor();
    default:
        return Qt::transparent;
    }
}

QColor HZNCircle::trangleColor() const
{
    // The circle that ends a path shows no arrow.
    switch (m_state) {
    case StateSelected:
        return Palette::color(Palette::gestureTouched);
    case StateError:
        return Palette::color(Palette::orange);
    default:
        return Qt::transparent;
    }
}

void HZNCircle::paintEvent(QPaintEvent *)
{
    const double w = width();
    const double h = height();
    const double ratio = m_type == TypeGesture ? 0.4 : 1.0;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Turn the whole circle so the arrow points at the next circle of the path.
    painter.translate(w / 2, w / 2);
    painter.rotate(qRadiansToDegrees(m_angle));
    painter.translate(-w / 2, -w / 2);

    QPen ring(outCircleColor());
    ring.setWidthF(1.0);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(1, 1, w - 2, h - 2));

    painter.setPen(Qt::NoPen);
    painter.setBrush(inCircleColor());
    painter.drawEllipse(QRectF(w * (1 - ratio) / 2 + 1, h * (1 - ratio) / 2 + 1, w * ratio - 2, h * ratio - 2));

    if (m_arrow) {
        QPainterPath triangle;
        triangle.moveTo(w / 2, 10);
        triangle.lineTo(w / 2 - 5, 15);
        triangle.lineTo(w / 2 + 5, 15);
        triangle.closeSubpath();
        painter.fillPath(triangle, trangleColor());
    }
}
