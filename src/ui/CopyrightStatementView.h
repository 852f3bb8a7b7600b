#pragma once

#include <QWidget>

class QLabel;

// The statement line at the foot of the mall's lists: the phone screen's
// width, 40 high, sized once when made.
class CopyrightStatementView : public QWidget
{
    Q_OBJECT
public:
    explicit CopyrightStatementView(QWidget *parent = nullptr);

    QLabel *statementLabel() const { return m_label; }

private:
    QLabel *m_label = nullptr;
};
