#pragma once

#include "credit/repayment/PaymentResultViewController.h"
#include "net/BillModel.h"

// "提交成功": the repayment went through. A bill that was not overdue earns
// points, and the line says so.
class PaymentSuccessfulViewController : public PaymentResultViewController
{
    Q_OBJECT
public:
    explicit PaymentSuccessfulViewController(QWidget *parent = nullptr);

    const BillModel &billModel() const { return m_billModel; }
    void setBillModel(const BillModel &bill) { m_billModel = bill; }

    // "还款成功，积分+5" for a bill not overdue, "还款成功" otherwise.
    static QString infoText(const BillModel &bill);

protected:
    void viewDidLoad() override;

private:
    BillModel m_billModel;
};
