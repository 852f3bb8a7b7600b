/*
 * Styles a row-value label in the dark text colour; the text constructor delegates first, so the
 * style is always set before the text.
 */
#include "ui/CellValueLabel.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

CellValueLabel::CellValueLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, Palette::textDark, Metrics::cellFontSize);
}

CellValueLabel::CellValueLabel(const QString &text, QWidget *parent)
    : CellValueLabel(parent)
{
    setText(text);
}
