/*
 * Sets up the body label: plain-text format and the middle-grey text style at body size, before
 * any text.
 */
#include "ui/BaseLabel.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

BaseLabel::BaseLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, Palette::textMiddle, Metrics::bodyFontSize);
}

BaseLabel::BaseLabel(const QString &text, QWidget *parent)
    : BaseLabel(parent)
{
    setText(text);
}
