#pragma once

#include "credit/repayment/PaymentResultViewController.h"

// "还款失败": the repayment did not go through (the reason was shown as it
// came); the customer goes back and may try again.
class PaymentFailViewController : public PaymentResultViewController
{
    Q_OBJECT
public:
    explicit PaymentFailViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
