#pragma once

#include <QLabel>

// Darker body text: 333333, 14 pt. Text is plain by default, so
// server text never turns into markup; a screen may restyle it afterwards.
class BaseDarkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit BaseDarkLabel(QWidget *parent = nullptr);
    explicit BaseDarkLabel(const QString &text, QWidget *parent = nullptr);
};
