#pragma once

#include "ui/BaseTableViewController.h"

class BaseButton;
class BaseTextField;

// Changing the login password of the signed-in merchant with the old one.
// The session stays as it is: the server keeps the token.
class UpdatePasswordViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit UpdatePasswordViewController(QWidget *parent = nullptr);

    BaseTextField *txt_OldPassword() const { return m_txtOldPassword; }
    BaseTextField *txt_Password1() const { return m_txtPassword1; }
    BaseTextField *txt_Password2() const { return m_txtPassword2; }
    BaseButton *btn_Submit() const { return m_btnSubmit; }

    static constexpr int kLeaveDelayMs = 1000;

public slots:
    void btn_SubmitClick();

protected:
    void viewDidLoad() override;

    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;

private:
    BaseTextField *m_txtOldPassword = nullptr;
    BaseTextField *m_txtPassword1 = nullptr;
    BaseTextField *m_txtPassword2 = nullptr;
    BaseButton *m_btnSubmit = nullptr;

    QWidget *m_rows[3] = {};
    QWidget *m_submitRow = nullptr;
};
