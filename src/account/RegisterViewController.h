#pragma once

#include "ui/BaseTableViewController.h"

#include <QPointer>

class BaseButton;
class BaseTextField;
class Countdown;
class SmsCodeRow;
class NoHighlitedButton;

// Registration: a mobile number, an SMS code, a login password and an
// optional invitation code, after agreeing to the service agreement. A new
// account is signed in with the same number and password one second after
// "注册成功！", and the tab bar opens on its second tab.
class RegisterViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RegisterViewController(QWidget *parent = nullptr);

    BaseTextField *txt_Telephone() const { return m_txtTelephone; }
    BaseTextField *txt_VerificationCode() const { return m_txtVerificationCode; }
    BaseTextField *txt_Password() const { return m_txtPassword; }
    BaseTextField *txt_ShareCode() const { return m_txtShareCode; }
    BaseButton *btn_Send() const { return m_btnSend; }
    BaseButton *btn_Register() const { return m_btnRegister; }
    NoHighlitedButton *btn_Agree() const { return m_btnAgree; }
    NoHighlitedButton *btn_Protocol() const { return m_btnProtocol; }

    // The code field and send button with their countdown.
    SmsCodeRow *smsCodeRow() const { return m_smsCode; }
    // The running SMS countdown, while there is one.
    Countdown *timer() const;

    // The footer with the "登录" button, built on first use.
    QWidget *footerView();

    static constexpr int kSignInDelayMs = 1000;

public slots:
    void btn_SendClick();
    void btn_RegisterClick();
    void btn_AgreeClick();
    void btn_ProtocolClick();
    void btn_LoginClick();

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;

private:
    BaseTextField *m_txtTelephone = nullptr;
    BaseTextField *m_txtVerificationCode = nullptr;
    BaseTextField *m_txtPassword = nullptr;
    BaseTextField *m_txtShareCode = nullptr;
    BaseButton *m_btnSend = nullptr;
    BaseButton *m_btnRegister = nullptr;
    NoHighlitedButton *m_btnAgree = nullptr;
    NoHighlitedButton *m_btnProtocol = nullptr;
    void setupNav();
    void setupUI();
    void setupEvent();
    void signIn(const QString &phone, const QString &password);

    QList<QWidget *> m_fieldRows;
    QWidget *m_actionsRow = nullptr;
    QPointer<QWidget> m_footerView;
    SmsCodeRow *m_smsCode = nullptr;
};
