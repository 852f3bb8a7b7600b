#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class QLabel;

// Round avatars loaded from an address into a picture view (a QLabel): the
// placeholder shows while the picture loads and stays when none arrives.
// Only the address asked for last is shown, however the loads finish.
class ImageViewExtension
{
public:
    // The named placeholder is made round with the same ring as the picture.
    static void setCircleImageWithUrlString(QLabel *view, const QString &urlString,
                                            const QString &placeHolderImageNamed, qreal border,
                                            const QColor &borderColor);
    // The given placeholder is shown as it is, not made round.
    static void setCircleImageWithUrlString(QLabel *view, const QString &urlString,
                                            const QPixmap &placeHolderImage, qreal border,
                                            const QColor &borderColor);
};
