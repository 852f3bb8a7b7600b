#pragma once

#include <QString>

#include <functional>

class JYWResponse;
class ViewController;

// What a screen does with an answer that reached its success callback before
// it runs a success path (success overlay, pop, next screen). This is the one
// answer rule of the app: only an answer without "des" goes on; the variants
// differ only in what they show for any other one. Screens never test
// statusDes() or status numbers themselves: the statuses that reach a
// success callback with a "des" are read here, by their ResponseStatus names.
namespace AnswerCheck {

// Goes on for an answer without "des"; any other answer has its "des" shown
// in the error overlay and stops there.
bool acceptOrShowDes(const JYWResponse &response);

// Goes on for an answer without "des"; shows nothing for any other one (the
// caller explains it, or a background refresh keeps what it shows).
bool acceptQuietly(const JYWResponse &response);

// The server's words when the answer is a refusal (it carries a "des"),
// for a screen that explains a refusal itself; empty for a success and for a
// failure of the network, whose text the request layer has shown.
QString refusalText(const JYWResponse &response);

// The variant of the cash-password flows: goes on for an answer without
// "des"; a 700003 asks the merchant to sign in again (askToSignInAgain); any
// other "des" is shown in the error overlay.
bool acceptOrAskToSignIn(ViewController *target, const JYWResponse &response);

// The 700003 alert on the target: the answer's "des" as title ("温馨提示"
// when it has none), "请重新登录", and "重新登录", which signs out (through
// the installed StatusPresenter).
void askToSignInAgain(ViewController *target, const QString &des);

// What an answer to a request sent with the cash password (a refund agreed,
// a withdrawal) says. The refund and the withdrawal read it the same way:
// the status first, with or without a "des" (the servers may send these
// statuses without one), and only the success status (0) without "des"
// moved money.
enum class CashPasswordAnswer {
    Accepted,      // status 0 and no "des": the money moved
    SignInAgain,   // 700003
    WrongPassword, // 600002: "重试" or "忘记密码"
    BalanceTooLow, // 700002: "钱包余额不足"
    Refused,       // any other status or "des", or no answer at all: nothing moved
};
CashPasswordAnswer cashPasswordAnswer(const JYWResponse &response);

// The cash-password answer handled: true (nothing shown) for Accepted.
// Otherwise shows on the target what the answer says and returns false:
// SignInAgain the alert of askToSignInAgain; WrongPassword an alert with the
// "des" (or "现金密码错误" without one), "重试" (runs retry: new digits for
// the same request) and "忘记密码" (runs forgotPassword); BalanceTooLow the
// notice "钱包余额不足"; Refused the "des" in the error overlay. The alerts'
// actions are bound to the target.
bool acceptCashPasswordAnswer(ViewController *target, const JYWResponse &response, std::function<void()> retry,
                              std::function<void()> forgotPassword);

// The "des" of an answer that carries this status (one of those that pass
// on to the success callback, for the screen that reads it); empty for any
// other answer.
QString desOfStatus(const JYWResponse &response, int status);

} // namespace AnswerCheck
