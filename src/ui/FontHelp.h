#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The phone's points are our logical pixels, so a "system font of n pt" is
// the application font at a pixel size of n.
class FontHelp
{
public:
    static QFont systemFont(qreal pointSize);
    // Text colour (six hex digits) and system font size of a label or field,
    // set through the palette so a screen can still change them later.
    static void applyTextStyle(QWidget *widget, const QString &hexColour, qreal pointSize);
    // A label named for its outlet in that colour and size, showing plain
    // text (server text never turns into markup).
    static QLabel *label(const QString &objectName, const QString &hexColour, qreal pointSize,
                         QWidget *parent = nullptr);
};
