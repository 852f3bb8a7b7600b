/*
 * A key of the number pad that paints a background picture per state, a centred picture and a
 * centred title, and holds a small tracking state that the pad drives. trackingBegan,
 * trackingMoved and trackingEnded light it while its touch is tracked and emit touchUpInside when
 * that touch lifts inside. hzn_touchesCancelled drops the tracking and the highlight and emits
 * nothing. Every setter stores its value and repaints.
 */
#include "controls/HZNNumberButton.h"

#include <QPainter>

HZNNumberButton *HZNNumberButton::buttonWithBackgroundColor(const QColor &background,
                                                            const QColor &highlighted,
                                                            QWidget *parent)
{
    return new HZNNumberButton(background, highlighted, parent);
}

HZNNumberButton::HZNNumberButton(const QColor &background, const QColor &highlighted, QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The pad takes every pointer event itself (see the class comment).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both colours become one-pixel images, which paintEvent stretches over the key's whole rect.
    setBackgroundImage(hznImageWithColor(background), false);
    setBackgroundImage(hznImageWithColor(highlighted), true);
}

QImage HZNNumberButton::hznImageWithColor(const QColor &colour)
{
    // drawImage scales this single pixel to any target rect, so a key of any size gets one solid
    // fill, with the colour's alpha kept.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

void HZNNumberButton::setBackgroundImage(const QImage &image, bool highlighted)
{
    (highlighted ? m_highlightedBackground : m_background) = image;
    update();
}

void HZNNumberButton::setImage(const QPixmap &image, bool highlighted)
{
    (highlighted ? m_highlightedImage : m_image) = image;
    update();
}

void HZNNumberButton::setTitleColor(const QColor &colour)
{
    m_titleColor = colour;
    update();
}

void HZNNumberButton::setHighlighted(bool highlighted)
{
    // An unchanged value returns at once, so the pad can set every key's highlight on each move
    // without repainting them all.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void HZNNumberButton::trackingBegan()
{
    m_tracking = true;
    setHighlighted(true);
}

void HZNNumberButton::trackingMoved(bool inside)
{
    // Once tracking has been cancelled, moving back inside no longer lights the key by itself.
    if (m_tracking)
        setHighlighted(inside);
}

void HZNNumberButton::trackingEnded(bool inside)
{
    // A release after hzn_touchesCancelled emits nothing, so a touch cancelled by the pad never
    // fires the key.
    if (!m_tracking)
        return;
    m_tracking = false;
    setHighlighted(false);
    if (inside)
        emit touchUpInside();
}

void HZNNumberButton::hzn_touchesCancelled()
{
    m_tracking = false;
    setHighlighted(false);
}

void HZNNumberButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // When highlighted but without a highlighted background, the key keeps its normal one.
    const QImage &background =
        m_highlighted && !m_highlightedBackground.isNull() ? m_highlightedBackground : m_background;
    if (!background.isNull())
        p.drawImage(rect(), background);
    const QPixmap &image = m_highlighted && !m_highlightedImage.isNull() ? m_highlightedImage : m_image;
    if (!image.isNull()) {
        // Centred by logical size, so high-DPI pixmaps sit right: a 20 by 20 picture on a 40 by 40
        // key is drawn from (10, 10).
        const QSizeF size = image.deviceIndependentSize();
        const QPointF origin((width() - size.width()) / 2, (height() - size.height()) / 2);
        p.drawPixmap(origin, image);
    }
    // The title is drawn last, over the background and the picture.
    if (!text().isEmpty()) {
        p.setPen(m_titleColor);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
}
