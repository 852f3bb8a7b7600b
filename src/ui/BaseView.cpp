#include "ui/BaseView.h"

#include "ui/ColorHelp.h"
#include "ui/Palette.h"

BaseView::BaseView(QWidget *parent)
    : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Palette::color(Palette::separator));
    setPalette(palette);
    setAutoFillBackground(true);
}
