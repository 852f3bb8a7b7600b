#include "ui/BaseView.h"

#include "ui/ColorHelp.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

BaseView::BaseView(QWidget *parent)
    : QWidget(parent)
{
    ViewExtension::fillBackground(this, Palette::color(Palette::separator));
}
