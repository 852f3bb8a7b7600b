#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class SixBoxPasswordView;

// The content of the refund's password alert: refund amount and wallet
// balance above the six-box cash-password entry on the number pad. The
// digits stay in the entry until the merchant taps "确定"; takePassword()
// then hands them over and clears the entry, so the password is not kept.
class InputCashPasswordPop : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 190;

    explicit InputCashPasswordPop(QWidget *parent = nullptr);

    void setRefundMoney(const QString &refundMoney);
    void setWalletMoney(const QString &walletMoney);

    QLabel *lbl_RefundMoney() const { return m_refundMoney; }
    QLabel *lbl_WalletBalance() const { return m_walletBalance; }
    SixBoxPasswordView *passwordView() const { return m_passwordView; }

    // The six digits the boxes show, or the empty text while fewer are held.
    QString password() const;
    bool hasCompletePassword() const { return password().size() == 6; }
    // The six digits, and clears the entry; the empty text while fewer are held.
    QString takePassword();

public slots:
    // The number pad comes up; the password area shows itself active.
    void tap();
    void hidePad();

signals:
    // Whether exactly six digits are held, after every change.
    void completeChanged(bool complete);

private:
    void showActive(bool active);

    QLabel *m_refundMoney = nullptr;
    QLabel *m_walletBalance = nullptr;
    QWidget *m_passwordArea = nullptr;
    SixBoxPasswordView *m_passwordView = nullptr;
};
