#pragma once

#include "net/BankTypeModel.h"
#include "ui/BaseTableViewController.h"
#include "util/TimeHelp.h"

#include <QJsonObject>
#include <QPointer>

#include <functional>
#include <optional>

class BaseButton;
class CardListRead;
class NoHighlitedButton;
class QLabel;
class QLineEdit;
class SmsCodeRow;

// The three steps of binding a bank card ("绑定银行卡"): the card number and
// the agreement, the phone the bank holds, the SMS code. Success, and leaving
// step 2 or 3, return to the screen that opened step 1: step 1 remembers it
// when it is pushed and hands it on, so the return never counts depths.
// A binding whose answer was lost may have bound the card: the merchant's
// cards are read again under the lasting notice, and the step keeps what
// was typed (the opener lists the cards as it shows again).
class BoundCardStep : public BaseTableViewController
{
    Q_OBJECT
public:
    using BaseTableViewController::BaseTableViewController;

    // How long the success overlay shows before the return to the opener.
    static constexpr int kReturnMs = 1000;

    ViewController *opener() const { return m_opener; }
    void setOpener(ViewController *opener) { m_opener = opener; }
    BaseButton *okButton() const { return m_okButton; }

    // Back on the opener, without animation.
    void returnToOpener();

public slots:
    // Steps 2 and 3: the leave question, then back on the opener.
    void back() override;

protected:
    // Title, background and the orange button every step shares.
    void setupStep(const QString &buttonTitle);
    // The card is bound: tell the app, say so, return after a second.
    void bindingSucceeded();
    // What an answer of "wallet/addBankCard" says: the card is bound (it
    // names the card), or a code was sent for the binding whose handle comes
    // back (a handle the app can send back exactly; none otherwise).
    static bool bound(const QJsonObject &answer);
    static std::optional<qint64> bindingWaiting(const QJsonObject &answer);
    // The outcome of a binding request whose answer was lost: the cards are
    // read again; `done` learns whether they came.
    void readCardsAgain(const std::function<void(bool)> &done);

    BaseButton *m_okButton = nullptr;
    QPointer<ViewController> m_opener;
    bool m_returnsToOpener = true;
    CardListRead *m_cards = nullptr;
};

class BoundCardViewController1 : public BoundCardStep
{
    Q_OBJECT
public:
    static constexpr int kNameCap = 20;
    static constexpr int kCardCap = 19;

    explicit BoundCardViewController1(QWidget *parent = nullptr);

    QLineEdit *txt_UserName() const { return m_userName; }
    QLineEdit *txt_CardName() const { return m_cardName; }
    NoHighlitedButton *btn_Agree() const { return m_agree; }
    BaseButton *btn_Accredit() const { return m_accredit; }

public slots:
    void okButtonClick();
    void accreditBtnClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int) override { return 1; }
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int, int) override { return 50; }
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:

    QLineEdit *m_userName = nullptr;
    QLineEdit *m_cardName = nullptr;
    NoHighlitedButton *m_agree = nullptr;
    BaseButton *m_accredit = nullptr;
    QWidget *m_nameRow = nullptr;
    QWidget *m_cardRow = nullptr;
    QWidget *m_footer = nullptr;
};

class BoundCardViewController2 : public BoundCardStep
{
    Q_OBJECT
public:
    static constexpr int kPhoneCap = 11;

    explicit BoundCardViewController2(QWidget *parent = nullptr);

    void setBankTypeModel(const BankTypeModel &bank) { m_bankTypeModel = bank; }
    BankTypeModel bankTypeModel() const { return m_bankTypeModel; }
    // Held in memory for the request only.
    void setCardNum(const QString &cardNum) { m_cardNum = cardNum; }

    QLineEdit *txt_BankTitle() const { return m_bankTitle; }
    QLineEdit *txt_Phone() const { return m_phone; }
    QLabel *selectedIcon() const { return m_icon; }

public slots:
    void okButtonClick();

protected:
    void viewDidLoad() override;
    int numberOfRowsInSection(int) override { return 2; }
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int, int) override { return 50; }
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:

    BankTypeModel m_bankTypeModel;
    QString m_cardNum;
    QLabel *m_icon = nullptr;
    QLineEdit *m_bankTitle = nullptr;
    QLineEdit *m_phone = nullptr;
    QWidget *m_bankRow = nullptr;
    QWidget *m_phoneRow = nullptr;
    QWidget *m_footer = nullptr;
};

class BoundCardViewController3 : public BoundCardStep
{
    Q_OBJECT
public:
    static constexpr int kCaptchaCap = 6;
    // The help link and the button under the advice banner.
    static constexpr int kButtonFooterHeight = 130;

    explicit BoundCardViewController3(QWidget *parent = nullptr);

    // The server's handle of the binding that waits for its code; none once
    // a check of it was lost.
    std::optional<qint64> tempId() const { return m_tempId; }
    void setTempId(std::optional<qint64> tempId) { m_tempId = tempId; }
    void setBankCardNum(const QString &cardNum) { m_bankCardNum = cardNum; }
    void setBankPhone(const QString &phone) { m_bankPhone = phone; }

    QLineEdit *txt_Captcha() const { return m_captcha; }
    BaseButton *btn_Send() const { return m_send; }
    BaseButton *btn_Advice() const { return m_advice; }
    Countdown *timer() const;

    // The help text, with the customer-service phone when one is stored.
    static QString adviceMessage(const QString &phone);

public slots:
    void okButtonClick();
    void btn_SendClick();
    void btn_adviceClick();

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int numberOfRowsInSection(int) override { return 1; }
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int, int) override { return 50; }
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    // The check of a code whose answer was lost.
    void checkUnknown(const std::function<void(bool)> &done);

    std::optional<qint64> m_tempId;
    QString m_bankCardNum;
    QString m_bankPhone;
    QLineEdit *m_captcha = nullptr;
    // Runs the check of the confirm button again (the code and the handle).
    std::function<void()> m_checkOk;
    BaseButton *m_send = nullptr;
    BaseButton *m_advice = nullptr;
    SmsCodeRow *m_code = nullptr;
    QWidget *m_row = nullptr;
    QWidget *m_footer = nullptr;
};
