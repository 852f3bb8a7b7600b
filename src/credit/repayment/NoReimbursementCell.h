#pragma once

#include "credit/repayment/BillItemModel.h"

#include <QWidget>

class QLabel;

// An unpaid instalment of the loan detail: due date and amount, the overdue
// box (days and charge) while overdue, the due-soon box while due within a
// week. As high as the item's installCellHeight.
class NoReimbursementCell : public QWidget
{
    Q_OBJECT
public:
    explicit NoReimbursementCell(QWidget *parent = nullptr);

    BillItemModel billItemModel() const { return m_model; }
    void setBillItemModel(const BillItemModel &model);

    QLabel *lbl_PaymentDate() const { return m_paymentDate; }
    QLabel *lbl_ExpectedDay() const { return m_expectedDay; }
    QLabel *lbl_ExpectedInterest() const { return m_expectedInterest; }
    QWidget *beyondView() const { return m_beyondView; }
    QWidget *TimeLimitView() const { return m_timeLimitView; }
    QLabel *lbl_RemainPaymentDays() const { return m_remainPaymentDays; }
    QLabel *lbl_RemainDays() const { return m_remainDays; }
    QLabel *lbl_Money() const { return m_money; }

private:
    void setupClear();

    BillItemModel m_model;
    QLabel *m_paymentDate = nullptr;
    QLabel *m_expectedDay = nullptr;
    QLabel *m_expectedInterest = nullptr;
    QWidget *m_beyondView = nullptr;
    QWidget *m_timeLimitView = nullptr;
    QLabel *m_remainPaymentDays = nullptr;
    QLabel *m_remainDays = nullptr;
    QLabel *m_money = nullptr;
};
