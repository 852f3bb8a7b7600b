#pragma once

#include <QLabel>

// The value of a table row: 333333, 16 pt. Text is plain by default, so
// server text never turns into markup; a screen may restyle it afterwards.
class CellValueLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CellValueLabel(QWidget *parent = nullptr);
    explicit CellValueLabel(const QString &text, QWidget *parent = nullptr);
};
