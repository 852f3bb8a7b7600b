#pragma once

#include "credit/scan/InstallmentModel.h"
#include "ui/Metrics.h"

#include <QWidget>

class QLabel;

// One plan in the plan sheet's list: its name and, on the chosen plan, the tick.
class InstallmentCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = Metrics::formRowHeight;

    explicit InstallmentCell(QWidget *parent = nullptr);

    InstallmentModel model() const { return m_model; }
    void setModel(const InstallmentModel &model);

    QLabel *lbl_Name() const { return m_name; }
    QLabel *selectedImageView() const { return m_selected; }

private:
    InstallmentModel m_model;
    QLabel *m_name = nullptr;
    QLabel *m_selected = nullptr;
};
