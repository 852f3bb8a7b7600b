#include "ui/ReminderLabel.h"

#include "ui/FontHelp.h"
#include "ui/Palette.h"

ReminderLabel::ReminderLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, Palette::textLight, 14);
}

ReminderLabel::ReminderLabel(const QString &text, QWidget *parent)
    : ReminderLabel(parent)
{
    setText(text);
}
