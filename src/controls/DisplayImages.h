#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures that the display controls show by name (empty-state pictures,
// the stepper's plus and minus), drawn as simple vector shapes. Names that
// are not ours fall back to the app's shared named images.
class DisplayImages
{
public:
    static QPixmap imageNamed(const QString &name, const QSize &size = QSize());
    static bool hasImage(const QString &name);
};
