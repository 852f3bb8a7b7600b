/*
 * Supplies the pad's default look. Each getter returns a fixed palette colour, the system font at
 * the pad key size, or a frame as wide as the phone window and kPadHeight tall. The clear key's
 * two images come from one drawn path and differ only in stroke colour, so the two states always
 * share a shape. Nothing is cached: every call draws the picture again.
 */
#include "controls/HZNNumberPadDefaultStyle.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/Window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// The clear key's picture: a key cap pointing left with a cross in it.
QPixmap drawClearImage(const QColor &stroke)
{
    // The 30x22 canvas leaves about a point of margin around the cap, which spans x 1 to 29 and y
    // 2 to 20. Round joins and caps keep the 1.6-wide stroke smooth at the tip and corners.
    return ImageExtension::drawnPicture(QSize(30, 22), [&](QPainter &p) {
        QPen pen(stroke, 1.6);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        QPainterPath cap;
        // The path runs along the top from 9 to 27 and rounds each right corner with radius 2,
        // using the corner itself as the control point. It comes back along the bottom to 9 and
        // slants to the tip at (1,11), midway between 2 and 20; closeSubpath draws the upper
        // slant.
        cap.moveTo(9, 2);
        cap.lineTo(27, 2);
        cap.quadTo(29, 2, 29, 4);
        cap.lineTo(29, 18);
        cap.quadTo(29, 20, 27, 20);
        cap.lineTo(9, 20);
        cap.lineTo(1, 11);
        cap.closeSubpath();
        p.drawPath(cap);
        // The cross spans 14 to 22 both ways, so it is centred at (18,11), the cap's vertical
        // middle.
        p.drawLine(QPointF(14, 7), QPointF(22, 15));
        p.drawLine(QPointF(22, 7), QPointF(14, 15));
    });
}

} // namespace

QRectF HZNNumberPadDefaultStyle::numberPadFrame() const
{
    return QRectF(0, 0, Window::phoneSize().width(), kPadHeight);
}

qreal HZNNumberPadDefaultStyle::separator() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Only a ratio of exactly 2.0 gives 0.5; a 3x screen, or no primary screen at all, gets 1.0.
    return screen && screen->devicePixelRatio() == 2.0 ? 0.5 : 1.0;
}

QColor HZNNumberPadDefaultStyle::numberPadBackgroundColor() const
{
    return Palette::color(Palette::numberPadGap);
}

QFont HZNNumberPadDefaultStyle::numberButtonFont() const
{
    return FontHelp::systemFont(Metrics::numberPadKeyFontSize);
}

QColor HZNNumberPadDefaultStyle::numberButtonBackgroundColor() const
{
    return Palette::color(Palette::white);
}

QColor HZNNumberPadDefaultStyle::numberButtonHighlightedColor() const
{
    // A pressed digit key takes the function keys' colour, and a pressed function key turns white,
    // so a press swaps the two looks.
    return Palette::color(Palette::numberPadFunctionKey);
}

QColor HZNNumberPadDefaultStyle::numberButtonTextColor() const
{
    return Qt::black;
}

QFont HZNNumberPadDefaultStyle::functionButtonFont() const
{
    return FontHelp::systemFont(Metrics::numberPadKeyFontSize);
}

QColor HZNNumberPadDefaultStyle::functionButtonBackgroundColor() const
{
    return Palette::color(Palette::numberPadFunctionKey);
}

QColor HZNNumberPadDefaultStyle::functionButtonHighlightedColor() const
{
    return Palette::color(Palette::white);
}

QColor HZNNumberPadDefaultStyle::functionButtonTextColor() const
{
    return Qt::black;
}

QPixmap HZNNumberPadDefaultStyle::clearFunctionButtonImage() const
{
    return drawClearImage(Palette::color(Palette::textDark));
}

QPixmap HZNNumberPadDefaultStyle::clearFunctionButtonHighlitedImage() const
{
    return drawClearImage(Palette::color(Palette::numberPadGap));
}
