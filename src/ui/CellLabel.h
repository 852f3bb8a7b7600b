#pragma once

#include <QLabel>

// The title of a table row: 666666, 16 pt. Text is plain by default, so
// server text never turns into markup; a screen may restyle it afterwards.
class CellLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CellLabel(QWidget *parent = nullptr);
    explicit CellLabel(const QString &text, QWidget *parent = nullptr);
};
