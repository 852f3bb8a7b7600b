#include "ui/BaseView.h"

#include "ui/ColorHelp.h"

BaseView::BaseView(QWidget *parent)
    : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorHelp::getColor(QStringLiteral("e5e5e5")));
    setPalette(palette);
    setAutoFillBackground(true);
}
