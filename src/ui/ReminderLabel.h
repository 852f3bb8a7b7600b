#pragma once

#include <QLabel>

// Hints and small print: 999999, 14 pt. Text is plain by default, so
// server text never turns into markup; a screen may restyle it afterwards.
class ReminderLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ReminderLabel(QWidget *parent = nullptr);
    explicit ReminderLabel(const QString &text, QWidget *parent = nullptr);
};
