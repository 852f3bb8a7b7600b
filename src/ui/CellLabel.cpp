/*
 * Styles a row-title label; the text constructor delegates first, so every label is plain-text and
 * styled before its text arrives.
 */
#include "ui/CellLabel.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

CellLabel::CellLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, Palette::textMiddle, Metrics::cellFontSize);
}

CellLabel::CellLabel(const QString &text, QWidget *parent)
    : CellLabel(parent)
{
    setText(text);
}
