#pragma once

#include "merchant/home/StatisticsModel.h"

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

// One row of a data options list: the statistic's title, its place as
// "page-slot" while placed, and the tick.
class ReportCell : public QWidget
{
    Q_OBJECT
public:
    explicit ReportCell(QWidget *parent = nullptr);

    const StatisticsModel &model() const { return m_model; }
    void setModel(const StatisticsModel &model);
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }

    // Told the row and the tick's new state (true: place, false: remove).
    std::function<void(ReportCell *cell, int row, bool isSelected)> reportCellDidSelected;

    QLabel *lbl_Title() const { return m_title; }
    QToolButton *btn_Selected() const { return m_selected; }
    QLabel *lbl_Position() const { return m_position; }

private:
    StatisticsModel m_model;
    int m_row = 0;
    QLabel *m_title = nullptr;
    QToolButton *m_selected = nullptr;
    QLabel *m_position = nullptr;
};
