#pragma once

#include "ui/BaseTableViewController.h"
#include "util/TimeHelp.h"

#include <QPointer>

class BaseButton;
class SmsCodeRow;
class QLineEdit;

// "手机验证": the server sends a code to the merchant's phone and confirms
// it; the new-password screen follows.
class ForgetPaymentPasswordViewController1 : public BaseTableViewController
{
    Q_OBJECT
    Q_PROPERTY(bool fristSetPayword READ isFirstSetPayword WRITE setFristSetPayword)
public:
    explicit ForgetPaymentPasswordViewController1(QWidget *parent = nullptr);

    // Handed on unchanged to the new-password screen.
    bool isFirstSetPayword() const { return m_fristSetPayword; }
    void setFristSetPayword(bool value) { m_fristSetPayword = value; }

    QLineEdit *txt_VerificationCode() const;
    BaseButton *btn_Send() const;
    BaseButton *btn_Submit() const { return m_btnSubmit; }
    // The code field and send button with their countdown.
    SmsCodeRow *smsCodeRow() const { return m_smsCode; }
    // The running countdown, or nullptr.
    Countdown *timer() const;

public slots:
    void btn_SendClick();
    void btn_SubmitClick();

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    bool m_fristSetPayword = false;
    SmsCodeRow *m_smsCode = nullptr;
    BaseButton *m_btnSubmit = nullptr;
    QWidget *m_codeRow = nullptr;
    QWidget *m_footer = nullptr;
};
