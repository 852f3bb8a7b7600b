#include "ui/ReminderLabel.h"

#include "ui/FontHelp.h"

ReminderLabel::ReminderLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, QStringLiteral("999999"), 14);
}

ReminderLabel::ReminderLabel(const QString &text, QWidget *parent)
    : ReminderLabel(parent)
{
    setText(text);
}
