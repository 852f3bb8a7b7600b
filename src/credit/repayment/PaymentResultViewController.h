#pragma once

#include "ui/ViewController.h"

class BaseButton;
class QLabel;

// What the repayment's success and failure pages share: a picture, the line
// of lbl_Info and btn_Confirm, which goes back to the screen that opened the
// repayment (the bills list or the loan detail), past the repayment and its
// SMS check. They leave by that button only.
class PaymentResultViewController : public ViewController
{
    Q_OBJECT
public:
    // Opener, repayment, SMS check, this page: back by three screens.
    static constexpr int kReturnDepth = 4;

    QLabel *lbl_Info() const { return m_lblInfo; }
    BaseButton *btn_Confirm() const { return m_btnConfirm; }

public slots:
    void btn_ConfirmClick();

protected:
    explicit PaymentResultViewController(const QString &iconName, QWidget *parent = nullptr);
    void viewDidLoad() override;

private:
    QString m_iconName;
    QLabel *m_lblInfo = nullptr;
    BaseButton *m_btnConfirm = nullptr;
};
