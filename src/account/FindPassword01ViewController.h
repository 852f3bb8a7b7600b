#pragma once

#include "ui/BaseTableViewController.h"

#include <QPointer>

class BaseButton;
class BaseTextField;
class Countdown;
class SmsCodeRow;

// Password recovery, first step: the merchant proves the mobile number with an
// SMS code; the second step then sets the new password.
class FindPassword01ViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit FindPassword01ViewController(QWidget *parent = nullptr);

    BaseTextField *txt_Telephone() const { return m_txtTelephone; }
    BaseTextField *txt_VerificationCode() const { return m_txtVerificationCode; }
    BaseButton *btn_Send() const { return m_btnSend; }
    BaseButton *btn_Submit() const { return m_btnSubmit; }

    // The code field and send button with their countdown.
    SmsCodeRow *smsCodeRow() const { return m_smsCode; }
    // The running SMS countdown, while there is one.
    Countdown *timer() const;

public slots:
    void btn_SendClick();
    void btn_SubmitClick();

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;

private:
    BaseTextField *m_txtTelephone = nullptr;
    BaseTextField *m_txtVerificationCode = nullptr;
    BaseButton *m_btnSend = nullptr;
    BaseButton *m_btnSubmit = nullptr;
    SmsCodeRow *m_smsCode = nullptr;

    QWidget *m_phoneRow = nullptr;
    QWidget *m_codeRow = nullptr;
    QWidget *m_submitRow = nullptr;
};
