#pragma once

#include "credit/repayment/FlitRefundModel.h"

#include <QWidget>

class QLabel;

// A refund reason row: the reason's words and, on the chosen one, a tick.
class FlitRefundCell : public QWidget
{
    Q_OBJECT
public:
    explicit FlitRefundCell(QWidget *parent = nullptr);

    FlitRefundModel model() const { return m_model; }
    void setModel(const FlitRefundModel &model);

    QLabel *lbl_Name() const { return m_name; }
    QLabel *selectedImageView() const { return m_selected; }

private:
    FlitRefundModel m_model;
    QLabel *m_name = nullptr;
    QLabel *m_selected = nullptr;
};
