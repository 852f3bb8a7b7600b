/*
 * Draws the button's rounded fill and inset border through StatefulButton's background hook, and
 * builds every named preset from two helpers: filled sets corner, fill and title colours, and
 * bordered sets corner, title colour and a hairline border of the same colour. The presets that
 * need it add their own insets, disabled title colour or font afterwards. Every setter clamps or
 * stores its value and calls update(), so a preset applied after the button is shown repaints it
 * at once.
 */
#include "ui/BaseButton.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kStyleRadius = 5;
constexpr qreal kColourRadius = 3;
constexpr qreal kColourFontSize = 10;
constexpr qreal kHairline = 0.5;

// Insets are written top, left, bottom, right like everywhere else in the app.
QMargins insets(int top, int left, int bottom, int right)
{
    // QMargins takes left, top, right, bottom, so the arguments are reordered: insets(5, 10, 5,
    // 10) gives 10 on the left and right and 5 on the top and bottom.
    return QMargins(left, top, right, bottom);
}
} // namespace

BaseButton::BaseButton(QWidget *parent)
    : StatefulButton(parent)
{
}

BaseButton::BaseButton(const QString &title, QWidget *parent)
    : StatefulButton(title, parent)
{
}

void BaseButton::setBorderColor(const QColor &colour)
{
    m_borderColour = colour;
    update();
}

void BaseButton::setBorderWidth(qreal width)
{
    // A negative width becomes 0, and paintBackground draws no border at width 0.
    m_borderWidth = qMax<qreal>(0, width);
    update();
}

void BaseButton::setCornerRound(qreal radius)
{
    // Negative radii become 0, which gives square corners.
    m_cornerRound = qMax<qreal>(0, radius);
    update();
}

void BaseButton::paintBackground(QPainter &painter)
{
    // Corners and border shape only the button's own background and frame;
    // the content is not clipped.
    const QRectF bounds = rect();
    // The radius is capped at half the shorter side: a 40×30 button with a corner round of 20 is
    // drawn with 15, so the two arcs meet as a pill instead of overlapping.
    const qreal radius = qMin(m_cornerRound, qMin(bounds.width(), bounds.height()) / 2);
    const QColor fill = backgroundColor();
    // An invalid or fully transparent background is not filled, so only the border, if any, is
    // drawn.
    if (fill.isValid() && fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(bounds, radius, radius);
        painter.fillPath(path, fill);
    }
    if (m_borderWidth > 0 && m_borderColour.isValid()) {
        // The border lies inside the bounds, as a layer border does.
        const qreal half = m_borderWidth / 2;
        QPen pen(m_borderColour, m_borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on its path, so the rectangle is inset by half the width to keep the
        // stroke inside the bounds, and the radius shrinks by the same amount to follow the fill's
        // curve: width 0.5 and radius 5 give a rectangle inset by 0.25 and a radius of 4.75.
        const qreal inner = qMax<qreal>(0, radius - half);
        painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), inner, inner);
    }
}

BaseButton *BaseButton::filled(qreal radius, const QString &background, const QString &title)
{
    // Only the corner and the two colours change; any border set earlier stays.
    setCornerRound(radius);
    setBackgroundColor(ColorHelp::getColor(background));
    setTitleColor(ColorHelp::getColor(title));
    return this;
}

BaseButton *BaseButton::bordered(const QString &colour)
{
    // The background is left as it was; the title and the border take the same colour.
    setCornerRound(kStyleRadius);
    setTitleColor(ColorHelp::getColor(colour));
    setBorderWidth(kHairline);
    setBorderColor(ColorHelp::getColor(colour));
    return this;
}

BaseButton *BaseButton::setButtonOrangeStyle()
{
    filled(kStyleRadius, Palette::orange, Palette::white);
    // Only the disabled title colour is replaced; the other states keep the white set by filled.
    setTitleColor(Palette::color(Palette::orangeDisabledText), State::Disabled);
    return this;
}

BaseButton *BaseButton::setButtonOrangeBorderStyle()
{
    return bordered(Palette::orange);
}

BaseButton *BaseButton::setButtonGreenStyle()
{
    filled(kStyleRadius, Palette::green, Palette::white);
    setContentEdgeInsets(insets(5, 10, 5, 10));
    return this;
}

BaseButton *BaseButton::setButtonFailStyle()
{
    filled(kStyleRadius, Palette::red, Palette::white);
    setContentEdgeInsets(insets(5, 10, 5, 10));
    return this;
}

BaseButton *BaseButton::setButtonFf4444Style()
{
    filled(kStyleRadius, Palette::red, Palette::white);
    setContentEdgeInsets(insets(2, 5, 2, 5));
    return this;
}

BaseButton *BaseButton::setButtonColor(const QColor &colour)
{
    // Takes a colour rather than a palette name, with a smaller radius than the other presets.
    setCornerRound(kColourRadius);
    setBackgroundColor(colour);
    setTitleColor(Palette::color(Palette::white));
    setContentEdgeInsets(insets(2, 5, 2, 5));
    // This is the only preset that changes the font; the four small-badge presets below all come
    // through here.
    setFont(FontHelp::systemFont(kColourFontSize));
    return this;
}

BaseButton *BaseButton::setButtonCashStyle()
{
    return setButtonColor(Palette::color(Palette::buttonCash));
}

BaseButton *BaseButton::setButtonYellowStyle()
{
    return setButtonColor(Palette::color(Palette::buttonYellow));
}

BaseButton *BaseButton::setButtonNoUseStyle()
{
    return setButtonColor(Palette::color(Palette::buttonUnused));
}

BaseButton *BaseButton::setButtonNEWStyle()
{
    return setButtonColor(Palette::color(Palette::buttonNew));
}

BaseButton *BaseButton::setButtonWhiteBorderStyle()
{
    return bordered(Palette::white);
}

BaseButton *BaseButton::setButtonWhiteStyle()
{
    return filled(kStyleRadius, Palette::white, Palette::buttonNew);
}

BaseButton *BaseButton::setButtonDefaultBorderStyle()
{
    return bordered(Palette::blue);
}

BaseButton *BaseButton::setButtonBlueStyle()
{
    // Painted green like the green style, only with narrower insets.
    filled(kStyleRadius, Palette::green, Palette::white);
    setContentEdgeInsets(insets(2, 1, 2, 1));
    return this;
}

BaseButton *BaseButton::setButtonBlueBorderStyle()
{
    return bordered(Palette::infoBlue);
}
