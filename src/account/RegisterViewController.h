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

    BaseTextField *txt_Telephone = nullptr;
    BaseTextField *txt_VerificationCode = nullptr;
    BaseTextField *txt_Password = nullptr;
    BaseTextField *txt_ShareCode = nullptr;
    BaseButton *btn_Send = nullptr;
    BaseButton *btn_Register = nullptr;
    NoHighlitedButton *btn_Agree = nullptr;
    NoHighlitedButton *btn_Protocol = nullptr;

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
    void setupNav();
    void setupUI();
    void setupEvent();
    void signIn(const QString &phone, const QString &password);

    QList<QWidget *> m_fieldRows;
    QWidget *m_actionsRow = nullptr;
    QPointer<QWidget> m_footerView;
    SmsCodeRow *m_smsCode = nullptr;
};
