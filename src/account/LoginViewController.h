#pragma once

#include "ui/BaseTableViewController.h"

#include <QPointer>

class BaseButton;
class BaseTextField;
class QLabel;
class StatefulButton;

// The sign-in screen: the root of the signed-out stack. The merchant enters a
// phone number and a password; a valid pair is sent to the merchant server,
// the session is saved and the tab bar replaces the stack with a page turn.
class LoginViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit LoginViewController(QWidget *parent = nullptr);

    BaseTextField *txt_Telephone() const { return m_txtTelephone; }
    BaseTextField *txt_Password() const { return m_txtPassword; }
    BaseButton *btn_Login() const { return m_btnLogin; }
    StatefulButton *btn_FotgetPassword() const { return m_btnFotgetPassword; }
    QLabel *headerImageView() const { return m_headerImageView; }

    // The footer with the "免费注册" button, built on first use.
    QWidget *footerView();

public slots:
    void btn_LoginClick();
    void btn_ForgetPasswordClick();
    void btn_RegisterClick();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

    int numberOfSectionsInTableView() override { return 3; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;

private:
    BaseTextField *m_txtTelephone = nullptr;
    BaseTextField *m_txtPassword = nullptr;
    BaseButton *m_btnLogin = nullptr;
    StatefulButton *m_btnFotgetPassword = nullptr;
    QLabel *m_headerImageView = nullptr;
    void setupNav();
    void setupUI();
    void setupEvent();
    void setupData();

    QWidget *m_headerRow = nullptr;
    QWidget *m_phoneRow = nullptr;
    QWidget *m_passwordRow = nullptr;
    QWidget *m_buttonsRow = nullptr;
    QPointer<QWidget> m_footerView;
};
