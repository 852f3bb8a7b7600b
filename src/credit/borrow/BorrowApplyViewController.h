#pragma once

#include "ui/ViewController.h"

class BaseButton;
class QLabel;

// "提交成功": the borrowing application went through. No back button; its
// confirm button returns to the screen that opened the form.
class BorrowApplyViewController : public ViewController
{
    Q_OBJECT
public:
    // The form and this page lie above the screen to return to.
    static constexpr int kReturnDepth = 3;

    explicit BorrowApplyViewController(QWidget *parent = nullptr);

    QLabel *lbl_Info() const { return m_lblInfo; }
    BaseButton *btn_Confirm() const { return m_btnConfirm; }

public slots:
    void btn_ConfirmClick();

protected:
    void viewDidLoad() override;

private:
    QLabel *m_lblInfo = nullptr;
    BaseButton *m_btnConfirm = nullptr;
};
