#pragma once

#include "credit/repayment/BillItemModel.h"

#include <QWidget>

class QLabel;

// A paid instalment of the loan detail: its due date and amount, 40 points high.
class HasBeenPaymentCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;

    explicit HasBeenPaymentCell(QWidget *parent = nullptr);

    BillItemModel billItemModel() const { return m_model; }
    void setBillItemModel(const BillItemModel &model);

    QLabel *lbl_PaymentDate() const { return m_paymentDate; }
    QLabel *lbl_Money() const { return m_money; }

private:
    BillItemModel m_model;
    QLabel *m_paymentDate = nullptr;
    QLabel *m_money = nullptr;
};
