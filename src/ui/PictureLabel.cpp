/*
 * Draws a label's pixmap scaled by a single factor and centred in the contents rect, covering or
 * fitting it by mode, where QLabel would stretch it. pictureRect works from sizes alone,
 * shownPictureRect places that rect in widget coordinates, and paintEvent scales the pixmap to it
 * in device pixels, reusing the cached result while the pixmap and size stay the same.
 */
#include "ui/PictureLabel.h"

#include <QPainter>

PictureLabel::PictureLabel(QWidget *parent, ContentMode mode)
    : QLabel(parent)
    , m_mode(mode)
{
    setAlignment(Qt::AlignCenter);
}

void PictureLabel::setContentMode(ContentMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    update();
}

QRectF PictureLabel::pictureRect(const QSizeF &picture, const QSizeF &label, ContentMode mode)
{
    if (picture.isEmpty() || label.isEmpty())
        return {};
    const QSizeF shown =
        picture.scaled(label, mode == ContentMode::AspectFill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    return QRectF(QPointF((label.width() - shown.width()) / 2, (label.height() - shown.height()) / 2), shown);
}

QRectF PictureLabel::shownPictureRect() const
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return {};
    return pictureRect(picture.deviceIndependentSize(), QSizeF(contentsRect().size()), m_mode)
        .translated(contentsRect().topLeft());
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRectF target = shownPictureRect();
    const qreal ratio = devicePixelRatioF();
    const QSize size = (target.size() * ratio).toSize();
    if (size.isEmpty())
        return;
    // The pixmap's cache key and the device-pixel size identify the cached copy, so it is rescaled
    // only when either changes.
    if (m_scaledFrom != picture.cacheKey() || m_scaled.size() != size) {
        m_scaled = picture.size() == size ? picture
                                          : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
        m_scaledFrom = picture.cacheKey();
    }
    // The clip keeps the overflow that aspect fill produces inside the contents rect, off the
    // frame.
    painter.setClipRect(contentsRect());
    painter.drawPixmap(target.topLeft(), m_scaled);
}
