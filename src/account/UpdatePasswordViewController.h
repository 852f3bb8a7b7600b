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

    BaseTextField *txt_OldPassword = nullptr;
    BaseTextField *txt_Password1 = nullptr;
    BaseTextField *txt_Password2 = nullptr;
    BaseButton *btn_Submit = nullptr;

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

    QWidget *m_rows[3] = {};
    QWidget *m_submitRow = nullptr;
};
