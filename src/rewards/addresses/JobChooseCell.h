#pragma once

#include "rewards/addresses/JobCell.h"

class QLabel;

// A form row that opens a chooser: its field shows the chosen value and is
// not typed into (a tap anywhere on the row goes to the table's row
// selection), with a disclosure arrow when the row has one.
class JobChooseCell : public JobCell
{
    Q_OBJECT
public:
    explicit JobChooseCell(QWidget *parent = nullptr);

    QLabel *arrowIcon() const { return m_arrowIcon; }
    void setModel(const ShowInfoModel &model) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitValue();

    QLabel *m_arrowIcon = nullptr;
};
