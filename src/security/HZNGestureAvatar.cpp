#include "security/HZNGestureAvatar.h"

#include "ui/ColorHelp.h"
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
    setImage(QPixmap());
    const QUrl address(url);
    if (url.isEmpty() || !UrlImageLoader::isLoadableUrl(address))
        return;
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
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath round;
    round.addEllipse(bounds);
    painter.setClipPath(round);

    if (!m_image.isNull()) {
        // Cover the circle, cropping the longer side.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(bounds.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        painter.drawPixmap(target, m_image, QRectF(m_image.rect()));
        return;
    }

    // Placeholder: a light disc with a grey head and shoulders.
    painter.fillPath(round, ColorHelp::getColor(QStringLiteral("e5e5e5")));
    const double w = bounds.width();
    const QColor figure = ColorHelp::getColor(QStringLiteral("b5b5b5"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(figure);
    painter.drawEllipse(QRectF(bounds.left() + w * 0.33, bounds.top() + w * 0.2, w * 0.34, w * 0.34));
    painter.drawEllipse(QRectF(bounds.left() + w * 0.16, bounds.top() + w * 0.6, w * 0.68, w * 0.6));
}
