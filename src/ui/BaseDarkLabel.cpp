/*
 * Sets up the dark body label: plain-text format and the dark text style at body size, applied
 * before any text.
 */
#include "ui/BaseDarkLabel.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

BaseDarkLabel::BaseDarkLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, Palette::textDark, Metrics::bodyFontSize);
}

BaseDarkLabel::BaseDarkLabel(const QString &text, QWidget *parent)
    : BaseDarkLabel(parent)
{
    setText(text);
}
