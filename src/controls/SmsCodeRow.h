#pragma once

#include "util/TimeHelp.h"

#include <QObject>
#include <QPointer>

class BaseButton;
class BaseTextField;

// The SMS-code part of a form: the code field and its send button with the
// 60-second wait. Screens place field() and sendButton() in their row, ask
// for a code on sendRequested(), and call startCountdown() once the server
// has sent one. Registration, password recovery and the cash-password reset
// use it, and so will every later screen that asks for a code.
class SmsCodeRow : public QObject
{
    Q_OBJECT
public:
    // The service's codes have four digits.
    static constexpr int kCodeLength = 4;

    explicit SmsCodeRow(QObject *parent = nullptr);

    // "txt_VerificationCode": "请输入验证码", digits, at most codeLength()
    // characters (typed, pasted or dropped); deleting always works. A screen
    // whose codes come from elsewhere (the bank's) renames it and changes its
    // placeholder and length.
    BaseTextField *field() const { return m_field; }
    int codeLength() const { return m_codeLength; }
    void setCodeLength(int length);
    // For a code the bank sends (quick pay, repayment) instead of the
    // service: it may be longer than four digits and hold letters, so the
    // field takes any text; only its length is held.
    void takeBankCodes(int length);
    // "btn_Send": "发送验证码" in orange, 666666 while disabled.
    BaseButton *sendButton() const { return m_sendButton; }

    // Disables the button for sixty seconds, "(60)重新获取" down to
    // "(1)重新获取", then "发送验证码" again. A countdown already running is
    // cancelled first, so a second code never runs two.
    void startCountdown();
    // Ends a running countdown and frees the button, as when its screen
    // leaves: the merchant who comes back can ask again at once.
    void stopCountdown();
    // The running countdown, or nullptr.
    Countdown *countdown() const { return m_countdown; }

    // Tells the customer that no code is on its way although the server
    // answered: the answer lacked what a code would be checked against (the
    // prepared payment's id), so no countdown starts and they may ask again.
    static void sayCodeNotSent();

signals:
    // The send button was tapped.
    void sendRequested();

private:
    BaseTextField *m_field = nullptr;
    BaseButton *m_sendButton = nullptr;
    QPointer<Countdown> m_countdown;
    int m_codeLength = kCodeLength;
};
