#include "ui/BaseTextField.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

BaseTextField::BaseTextField(QWidget *parent)
    : QLineEdit(parent)
{
    setFont(FontHelp::systemFont(Metrics::cellFontSize));
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, Palette::color(Palette::border));
    setPalette(palette);
}
