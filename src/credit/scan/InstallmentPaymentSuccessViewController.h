#pragma once

#include "ui/ViewController.h"

class BaseButton;
class QLabel;

// The page after a paid instalment purchase. It has no back button: its
// confirm button leaves the whole flow, back to the screen from which the
// scanner was opened.
class InstallmentPaymentSuccessViewController : public ViewController
{
    Q_OBJECT
public:
    // The scanner, the payment and this page lie above the screen to return
    // to (NavigationStack::popToDepth).
    static constexpr int kReturnDepth = 4;

    explicit InstallmentPaymentSuccessViewController(QWidget *parent = nullptr);

    QLabel *lbl_Info() const { return m_info; }
    BaseButton *btn_Confirm() const { return m_confirm; }

public slots:
    void btn_ConfirmClick();

protected:
    void viewDidLoad() override;

private:
    QLabel *m_info = nullptr;
    BaseButton *m_confirm = nullptr;
};
