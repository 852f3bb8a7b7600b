/*
 * Builds fonts and text styles from the application font: sizes are set in pixels, and a colour
 * goes to both the window-text and text roles.
 */
#include "ui/FontHelp.h"

#include "ui/ColorHelp.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <cmath>

QFont FontHelp::systemFont(qreal pointSize)
{
    QFont font = QApplication::font();
    // The size is rounded and kept at least 1, so 15.6 gives 16 pixels and 0 gives 1.
    font.setPixelSize(qMax(1, int(std::lround(pointSize))));
    return font;
}

void FontHelp::applyTextStyle(QWidget *widget, const QString &hexColour, qreal pointSize)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    const QColor colour = ColorHelp::getColor(hexColour);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
    widget->setFont(systemFont(pointSize));
}

QLabel *FontHelp::label(const QString &objectName, const QString &hexColour, qreal pointSize, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, hexColour, pointSize);
    return label;
}
