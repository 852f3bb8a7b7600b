#pragma once

#include "platform/MediaAccess.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

// A picture that stretches only in its middle column and row: the left
// and top caps, and everything right of and below the middle pixel, keep
// their size.
struct StretchableImage
{
    QPixmap image;
    int leftCapWidth = 0;
    int topCapHeight = 0;

    bool isNull() const { return image.isNull(); }
    // The picture drawn at the given logical size.
    QPixmap stretchedTo(const QSize &size) const;
};

// Named images of the app. The icons are drawn as simple vector shapes of our
// own, all registered by name in ImageExtension.cpp, so a name never yields an
// empty box.
class ImageExtension
{
public:
    // The named image in its own colours (never tinted), at its natural size.
    static QPixmap imageRenderingModeAlwaysOriginalNamed(const QString &name);
    static QPixmap imageNamed(const QString &name, const QSize &size = QSize());
    static bool hasImage(const QString &name);

    // The named image stretchable around its centre (caps of half its width
    // and half its height, whole numbers).
    static StretchableImage imageStretchableWithNamed(const QString &name);

    // A small picture drawn in code, at twice its logical size so that it
    // stays sharp on a dense screen: `draw` paints it in logical
    // coordinates, antialiased, on a transparent ground.
    static QPixmap drawnPicture(const QSize &logical, const std::function<void(QPainter &)> &draw);

    // The picture clipped to the ellipse inscribed in its own size.
    static QPixmap imageStyle(const QPixmap &image);
    // A round avatar with a ring of the given width: side = image width + 2 x border;
    // a picture that is not square is squeezed into the circle.
    static QPixmap imageCircleWithNamed(const QString &name, qreal border, const QColor &borderColour);
    static QPixmap imageCircleWithImage(const QPixmap &image, qreal border, const QColor &borderColour);

    // Enlarges a generated QR code (one pixel per module) to about size x size
    // without smoothing, so its modules stay hard-edged. The result is grey
    // scale without alpha; the scale keeps the aspect ratio.
    static QImage createNonInterpolatedUIImageFormCIImage(const QImage &modules, qreal size);

    // Upload text of a photo: Base64 of its JPEG at the lowest quality, with
    // CR LF after every 64 characters and none after the last line.
    static QString getBase64(const QImage &image);
    // Byte length of that JPEG.
    static qsizetype getLength(const QImage &image);

    // Shown while a remote picture loads: the rectangle in f5f5f9 with the
    // 52 x 15 "load.." mark in its middle.
    static QPixmap getLoadImageWithRect(const QRectF &rect);

    // A picked photo file read upright, whatever its stored orientation. With
    // a pixel limit, a larger picture is refused (null) without decoding it.
    static QImage uprightImageFromFile(const QString &path, qint64 maxPixels = 0);
    // The picture to use from a picker: the edited square when it came from
    // the saved-photos album, the original otherwise. Pictures arrive upright
    // already (see uprightImageFromFile), so nothing is redrawn.
    static QImage imageWithImagePickerController(MediaAccess::SourceType sourceType, const QImage &originalImage,
                                                 const QImage &editedImage);
};
