#pragma once

#include <QWidget>

class QLabel;

// A note under the repayment's rows: one line of small pale text.
class RebateFooterCell : public QWidget
{
    Q_OBJECT
public:
    explicit RebateFooterCell(QWidget *parent = nullptr);
    static RebateFooterCell *viewFromXib() { return new RebateFooterCell; }

    QLabel *lbl_info() const { return m_info; }
    // The note's height for the width it has, and 10 more.
    int cellHeight() const;

private:
    QLabel *m_info = nullptr;
};
