#pragma once

#include <QString>

#include <functional>

class JYWResponse;
class QLineEdit;
class QObject;
class SmsCodeRow;

// What the sign-in, registration and password screens share besides their
// form (built with FormBuilder): the field caps, asking for an SMS code, and
// the one sign-in request with the one reading of its answer.
class AccountSession
{
public:
    AccountSession() = delete;

    static constexpr int kPhoneCap = 11;
    static constexpr int kPasswordCap = 20;

    // The send-code tap of the SMS rows: checks the phone ("请输入手机号！",
    // "手机号格式不正确！"), asks `path` on the merchant server for a code,
    // then says "验证码已发送！" and (re)starts the row's 60-second countdown.
    static void sendCaptcha(QObject *screen, const QString &path, QLineEdit *phoneField, SmsCodeRow *smsCode);

    // Signs in with account/login (no getParams: there is no session yet).
    // Only an answer without "des" that carries a whole session is saved; then
    // the customer-service phone is fetched and `signedIn` runs. Short of
    // that the merchant stays on the screen with the reason shown.
    static void signIn(QObject *screen, const QString &phone, const QString &password,
                       std::function<void()> signedIn);

    // True when a sign-in answer carries a whole session: "merchantId",
    // "token" and a "merchantInfo" object. Anything less is never saved, so
    // the kept phone and picture of the last merchant survive.
    static bool hasSession(const JYWResponse &response);
};
