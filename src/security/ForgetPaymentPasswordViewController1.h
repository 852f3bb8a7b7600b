#pragma once

#include "ui/BaseTableViewController.h"
#include "util/TimeHelp.h"

#include <QPointer>

class BaseButton;
class QLineEdit;

// "手机验证": the server sends a code to the merchant's phone and confirms
// it; the new-password screen follows.
class ForgetPaymentPasswordViewController1 : public BaseTableViewController
{
    Q_OBJECT
    Q_PROPERTY(bool fristSetPayword READ isFirstSetPayword WRITE setFristSetPayword)
public:
    static constexpr int kCodeLength = 4;

    explicit ForgetPaymentPasswordViewController1(QWidget *parent = nullptr);

    // Handed on unchanged to the new-password screen.
    bool isFirstSetPayword() const { return m_fristSetPayword; }
    void setFristSetPayword(bool value) { m_fristSetPayword = value; }

    QLineEdit *txt_VerificationCode() const { return m_txtVerificationCode; }
    BaseButton *btn_Send() const { return m_btnSend; }
    BaseButton *btn_Submit() const { return m_btnSubmit; }
    // The running countdown, or nullptr.
    Countdown *timer() const { return m_timer; }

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
    QLineEdit *m_txtVerificationCode = nullptr;
    BaseButton *m_btnSend = nullptr;
    BaseButton *m_btnSubmit = nullptr;
    QPointer<Countdown> m_timer;
    QWidget *m_codeRow = nullptr;
    QWidget *m_footer = nullptr;
};
