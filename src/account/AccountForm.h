#pragma once

#include <QList>
#include <QString>

class JYWResponse;
class QLineEdit;
class QWidget;
class BaseTextField;
class BaseButton;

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

    // A success path runs only for an answer without "des". The statuses that
    // reach the success callback despite a "des" (700001, 700002, 700003,
    // 600002, 100400) have no meaning for these screens: their "des" is shown
    // as an error and false comes back.
    static bool isPlainSuccess(const JYWResponse &response);

    // True when a sign-in answer carries a whole session: "merchantId",
    // "token" and a "merchantInfo" object. Anything less is never saved, so
    // the kept phone and picture of the last merchant survive.
    static bool hasSession(const JYWResponse &response);
};
