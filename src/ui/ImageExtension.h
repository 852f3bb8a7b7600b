#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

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
};
