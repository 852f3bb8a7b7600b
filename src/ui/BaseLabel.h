#pragma once

#include <QLabel>

// Body text of forms and cells: grey 666666, 14 pt. Text is plain by default, so
// server text never turns into markup; a screen may restyle it afterwards.
class BaseLabel : public QLabel
{
    Q_OBJECT
public:
    explicit BaseLabel(QWidget *parent = nullptr);
    explicit BaseLabel(const QString &text, QWidget *parent = nullptr);
};
