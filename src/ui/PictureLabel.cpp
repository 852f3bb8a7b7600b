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
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(contentsRect());
    painter.drawPixmap(shownPictureRect(), picture, QRectF(picture.rect()));
}
