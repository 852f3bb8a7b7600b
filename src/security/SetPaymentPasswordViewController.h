#pragma once

#include "controls/HZNNumberPad.h"
#include "ui/BaseTableViewController.h"

class BaseButton;
class QLineEdit;

// The last screen of every cash-password road: the new password twice and the
// certified legal person's identity number.
class SetPaymentPasswordViewController : public BaseTableViewController, public HZNNumberPadDelegate
{
    Q_OBJECT
    Q_PROPERTY(bool fristSetPayword READ isFirstSetPayword WRITE setFristSetPayword)
    Q_PROPERTY(QString captcha READ captcha WRITE setCaptcha)
    Q_PROPERTY(QString oldPayword READ oldPayword WRITE setOldPayword)
public:
    static constexpr int kPasswordLength = 6;
    static constexpr int kIdCardLength = 18;

    explicit SetPaymentPasswordViewController(QWidget *parent = nullptr);

    // YES on the SMS road (the code goes along), NO after the old password.
    bool isFirstSetPayword() const { return m_fristSetPayword; }
    void setFristSetPayword(bool value) { m_fristSetPayword = value; }
    QString captcha() const { return m_captcha; }
    void setCaptcha(const QString &captcha) { m_captcha = captcha; }
    QString oldPayword() const { return m_oldPayword; }
    void setOldPayword(const QString &oldPayword) { m_oldPayword = oldPayword; }

    QLineEdit *txt_Password1() const { return m_txtPassword1; }
    QLineEdit *txt_Password2() const { return m_txtPassword2; }
    QLineEdit *txt_IdCard() const { return m_txtIdCard; }
    BaseButton *btn_Submit() const { return m_btnSubmit; }

    // The message of the first failed check of the typed values, or an empty
    // text when they may be sent. certifiedIdCard is null when the server
    // gave none.
    static QString checkInput(const QString &password1, const QString &password2, const QString &idCard,
                              const QString &certifiedIdCard);

public slots:
    void btn_SubmitClick();
    // Leaves the whole flow: two screens on the SMS road, three after the old password.
    void close();

protected:
    void viewDidLoad() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    void loadCertifiedIdCard();
    void updateSubmitEnabled();
    void succeeded();

    bool m_fristSetPayword = false;
    QString m_captcha;
    QString m_oldPayword;
    // The certified number, only for the comparison on this screen: it lives
    // in this object alone and is never written anywhere.
    QString m_IDCardNum;
    bool m_succeeded = false;
    QLineEdit *m_txtPassword1 = nullptr;
    QLineEdit *m_txtPassword2 = nullptr;
    QLineEdit *m_txtIdCard = nullptr;
    BaseButton *m_btnSubmit = nullptr;
    QList<QWidget *> m_rows;
    QWidget *m_footer = nullptr;
};
