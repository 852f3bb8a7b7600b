#pragma once

#include "net/BankCardModel.h"
#include "net/BillModel.h"
#include "ui/BaseTableViewController.h"

#include <QPointer>
#include <functional>
#include <optional>

class BaseButton;
class Countdown;
class JYWResponse;
class QLabel;
class QLineEdit;
class QPushButton;
class SmsCodeRow;

// "手机验证": the last step of a repayment. Opening it asks the application
// server to prepare the repayment (bill, months, voucher, card); the server
// texts a code to the phone the bank keeps and answers a temporary id and that
// phone. The customer types the code and confirms; the server repays. A clean
// answer shows "还款成功" and the success page; a failed repayment shows the
// failure page a second later; a status the server explains shows its text
// and the customer stays here. A lost answer of the code request is an
// ordinary failure (nothing was repaid): the customer may ask again. When
// the repayment's answer is lost (it may have reached the server), nothing
// is claimed: the lasting notice shows, the customer goes back to the
// repayment, which reads the bill and its amount again (setReadBillAgain).
class PhoneVerifiViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kFailPageDelayMs = 1000;
    // The bank's codes have six digits.
    static constexpr int kCodeLength = 6;

    explicit PhoneVerifiViewController(QWidget *parent = nullptr);

    const BillModel &billModel() const { return m_billModel; }
    void setBillModel(const BillModel &bill) { m_billModel = bill; }
    int month() const { return m_month; }
    void setMonth(int month) { m_month = month; }
    // The voucher of the repayment (its id is sent), or none.
    std::optional<qint64> redPacketId() const { return m_redPacketId; }
    void setRedPacketId(std::optional<qint64> redPacketId) { m_redPacketId = redPacketId; }
    const std::optional<BankCardModel> &bankCardModel() const { return m_bankCardModel; }
    void setBankCardModel(const std::optional<BankCardModel> &card) { m_bankCardModel = card; }
    // How the bill is read again when the repayment's answer is lost: the
    // repayment below reads it and shows it; `done` learns whether it could.
    using ReadBill = std::function<void(std::function<void(bool read)> done)>;
    void setReadBillAgain(ReadBill read) { m_readBillAgain = std::move(read); }

    std::optional<qint64> tempId() const { return m_tempId; }
    QString phone() const { return m_phone; }
    Countdown *timer() const;

    QLabel *lbl_remind() const { return m_lblRemind; }
    QLineEdit *txt_PhoneVerifi() const;
    BaseButton *btn_GetPhoneVerifi() const;
    BaseButton *btn_Confirm() const { return m_btnConfirm; }
    QPushButton *btn_getNoneSMSButton() const { return m_btnNoneSMS; }

    // The sent-to notice for a phone; empty without one.
    static QString remindText(const QString &phone);

public slots:
    void btn_GetPhoneVerifiClick();
    void btn_ConfirmClick();
    void btn_getNoneSMS();

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    void codeAnswered(const JYWResponse &response);
    void repayAnswered(const JYWResponse &response);
    void repayFailed(const JYWResponse &response);
    void showRefusal(const QString &des);
    void answerLost(const std::function<void(bool)> &done);

    BillModel m_billModel;
    int m_month = 0;
    std::optional<qint64> m_redPacketId;
    std::optional<BankCardModel> m_bankCardModel;
    ReadBill m_readBillAgain;
    std::optional<qint64> m_tempId;
    QString m_phone;
    bool m_repaid = false;

    SmsCodeRow *m_smsCode = nullptr;
    QPointer<QWidget> m_header;
    QLabel *m_lblRemind = nullptr;
    QPointer<QWidget> m_codeRow;
    QPointer<QWidget> m_footer;
    BaseButton *m_btnConfirm = nullptr;
    QPushButton *m_btnNoneSMS = nullptr;
    std::function<void()> m_recheckConfirm;
};
