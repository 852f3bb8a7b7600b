/*
 * Draws a round avatar: the picture is clipped to an ellipse inside the widget and scaled to cover
 * it. setImageUrl clears the picture first, so the placeholder shows during the fetch, and a
 * loaded pixmap later replaces it through setImage, which repaints.
 */
#include "security/HZNGestureAvatar.h"

#include "ui/ImageExtension.h"
#include "ui/UrlImageLoader.h"

#include <QPainter>
#include <QPainterPath>

HZNGestureAvatar::HZNGestureAvatar(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void HZNGestureAvatar::setImage(const QPixmap &image)
{
    m_image = image;
    update();
}

void HZNGestureAvatar::setImageUrl(const QString &url)
{
    // Clearing first means a rejected or failing url leaves the placeholder rather than the
    // earlier picture.
    setImage(QPixmap());
    const QUrl address(url);
    if (url.isEmpty() || !UrlImageLoader::isLoadableUrl(address))
        return;
    // A null pixmap from the loader is ignored, so a failed load keeps the placeholder.
    UrlImageLoader::shared()->loadImage(address, this, [this](const QPixmap &image) {
        if (!image.isNull())
            setImage(image);
    });
}

void HZNGestureAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Inset by half a pixel so the antialiased edge of the ellipse stays inside the widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath round;
    round.addEllipse(bounds);
    painter.setClipPath(round);

    // The merchant's picture, or the "face100" placeholder until it has loaded.
    const QPixmap picture = m_image.isNull() ? ImageExtension::imageNamed(QStringLiteral("face100"), size()) : m_image;
    if (picture.isNull())
        return;
    // Cover the circle, cropping the longer side.
    const QSizeF scaled = QSizeF(picture.size()).scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(bounds.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}
