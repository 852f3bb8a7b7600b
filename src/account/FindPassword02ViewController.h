#pragma once

#include "ui/BaseTableViewController.h"

class BaseButton;
class BaseTextField;

// Password recovery, second step: the new password, twice. The number and
// SMS code proven by the first step come with it.
class FindPassword02ViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit FindPassword02ViewController(QWidget *parent = nullptr);

    // The number and SMS code the first step proved.
    void setPhone(const QString &phone) { m_phone = phone; }
    QString phone() const { return m_phone; }
    void setCaptcha(const QString &captcha) { m_captcha = captcha; }
    QString captcha() const { return m_captcha; }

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
    double heightForHeaderInSection(int section) override;

private:
    BaseTextField *m_txtPassword1 = nullptr;
    BaseTextField *m_txtPassword2 = nullptr;
    BaseButton *m_btnSubmit = nullptr;

    QString m_phone;
    QString m_captcha;
    QWidget *m_rows[2] = {};
    QWidget *m_submitRow = nullptr;
};
