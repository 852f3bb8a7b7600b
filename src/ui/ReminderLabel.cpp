/*
 * Sets a QLabel to plain text in the light body style; the text constructor builds on this one,
 * then sets the text.
 */
#include "ui/ReminderLabel.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

ReminderLabel::ReminderLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, Palette::textLight, Metrics::bodyFontSize);
}

ReminderLabel::ReminderLabel(const QString &text, QWidget *parent)
    : ReminderLabel(parent)
{
    setText(text);
}
