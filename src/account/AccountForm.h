#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class JYWResponse;
class QLineEdit;
class QWidget;
class BaseTextField;
class BaseButton;
class Countdown;
class QObject;

// What the sign-in, registration and password screens share: their form rows,
// the field caps, and the one reading of an answer that decides whether a
// success path may run.
class AccountForm
{
public:
    AccountForm() = delete;

    static constexpr int kPhoneCap = 11;
    static constexpr int kCaptchaCap = 4;
    static constexpr int kPasswordCap = 20;

    // A text field named for its outlet, with its placeholder; password fields
    // hide what is typed.
    static BaseTextField *field(const QString &objectName, const QString &placeholder, bool secret = false);

    // A white form row: a title on the left, the field, and an optional
    // widget (the send button) on the right. The row survives table reloads:
    // it holds what the user typed.
    static QWidget *row(const QString &title, QLineEdit *field, QWidget *accessory = nullptr);
    // A row on the screen's grey background holding buttons (and whatever
    // else) in a column, 15 from the sides.
    static QWidget *buttonRow(int height, const QList<QWidget *> &content);
    // The same, empty, for the caller to fill.
    static QWidget *plainRow(int height);
    // The send-code button of the SMS rows: "发送验证码", ff8500, 666666 when disabled.
    static BaseButton *sendButton();
    // A full-width orange submit button, laid out disabled.
    static BaseButton *submitButton(const QString &objectName, const QString &title);
    // Marks a widget handed to the table as one the screen keeps.
    static QWidget *keep(QWidget *view);

    // An edit is accepted while the field holds fewer than cap characters;
    // at the cap only a deletion goes through. A paste into a shorter text is
    // accepted whole.
    static void capField(QLineEdit *field, int cap);

    // The send-code tap of the SMS rows: checks the phone ("请输入手机号！",
    // "手机号格式不正确！"), asks `path` on the merchant server for a code,
    // then says "验证码已发送！" and runs the 60-second countdown on the
    // button (a second answer restarts it instead of running two).
    static void sendCaptcha(QObject *screen, const QString &path, QLineEdit *phoneField, BaseButton *sendButton,
                            QPointer<Countdown> &timer);
    // Stops a running countdown when its screen leaves, so the button is
    // usable again when the merchant comes back.
    static void stopCaptchaCountdown(BaseButton *sendButton, QPointer<Countdown> &timer);

    // The small footer along the bottom of a sign-in or registration form:
    // one orange-bordered button that runs `onClick`. It is a child of
    // `owner`; placeFooter keeps it over the bottom of the owner's view.
    static QWidget *footer(QWidget *owner, const QString &objectName, const QString &title,
                           std::function<void()> onClick);
    static void placeFooter(QWidget *footer);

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
