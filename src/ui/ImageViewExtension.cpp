/*
 * Loads a round avatar from an address into a label. The placeholder is set at once, and the
 * address goes on the label as a property. The loader's callback shows the ringed picture only if
 * the label still exists and still holds that same address. Both overloads go through one helper.
 */
#include "ui/ImageViewExtension.h"

#include "ui/ImageExtension.h"
#include "ui/UrlImageLoader.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>

namespace {
// The address a view asked for last; an older load that ends later is dropped.
const char *const kAddressProperty = "circleImageUrl";

void load(QLabel *view, const QString &urlString, const QPixmap &placeholder, qreal border,
          const QColor &borderColor)
{
    if (!view)
        return;
    view->setPixmap(placeholder);
    // Set before the load starts, so a later call for the same label replaces it and stales this
    // load's callback.
    view->setProperty(kAddressProperty, urlString);
    // The callback runs later and must see whether the label was destroyed meanwhile.
    const QPointer<QLabel> target(view);
    UrlImageLoader::shared()->loadImage(
        QUrl(urlString), view, [target, urlString, placeholder, border, borderColor](const QPixmap &image) {
            if (!target || target->property(kAddressProperty).toString() != urlString)
                return;
            // A null result, such as a failed load, leaves the placeholder in place.
            target->setPixmap(image.isNull() ? placeholder
                                             : ImageExtension::imageCircleWithImage(image, border, borderColor));
        });
}
} // namespace

void ImageViewExtension::setCircleImageWithUrlString(QLabel *view, const QString &urlString,
                                                     const QString &placeHolderImageNamed, qreal border,
                                                     const QColor &borderColor)
{
    // The ring is drawn here, so the placeholder matches the loaded picture's outline.
    load(view, urlString, ImageExtension::imageCircleWithNamed(placeHolderImageNamed, border, borderColor), border,
         borderColor);
}

void ImageViewExtension::setCircleImageWithUrlString(QLabel *view, const QString &urlString,
                                                     const QPixmap &placeHolderImage, qreal border,
                                                     const QColor &borderColor)
{
    load(view, urlString, placeHolderImage, border, borderColor);
}
