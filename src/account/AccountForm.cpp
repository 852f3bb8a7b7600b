/*
 * Builds the shared pieces of the account forms as loose widgets that the caller places, and runs
 * the two merchant-server requests those forms need. Rows made by row and plainRow, and so also
 * buttonRow, carry the keepAcrossReload property through keep. sendCaptcha and signIn check the
 * phone or the answer before any success step runs. The countdown pointer belongs to the caller's
 * screen: sendCaptcha replaces it and stopCaptchaCountdown clears it, both through the reference
 * passed in.
 */
#include "account/AccountForm.h"

#include "net/JYWNetworkingHelp.h"
#include "net/JYWResponse.h"
#include "net/UserDataHelp.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/ColorHelp.h"
#include "ui/CountdownButton.h"
#include "ui/Decorations.h"
#include "ui/InputManager.h"
#include "ui/LoadingOverlay.h"
#include "ui/Palette.h"
#include "util/TimeHelp.h"
#include "util/ValidationHelp.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Side margin of every row, fixed width of the title column, and the title font size in pixels.
constexpr int kRowMargin = 15;
constexpr int kTitleWidth = 70;
constexpr int kTitlePixelSize = 15;
}

BaseTextField *AccountForm::field(const QString &objectName, const QString &placeholder, bool secret)
{
    auto *edit = new BaseTextField;
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    edit->setFrame(false);
    if (secret)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QWidget *AccountForm::row(const QString &title, QLineEdit *field, QWidget *accessory)
{
    auto *row = new QWidget;
    // The row is named after its field, so a field named "tf_Phone" gives a row named
    // "tf_PhoneRow".
    row->setObjectName(field->objectName() + QStringLiteral("Row"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(kRowMargin, 0, kRowMargin, 0);
    layout->setSpacing(10);
    auto *label = new QLabel(title, row);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(kTitleWidth);
    QFont font = label->font();
    font.setPixelSize(kTitlePixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Palette::color(Palette::textDark));
    label->setPalette(palette);
    layout->addWidget(label);
    layout->addWidget(field, 1);
    if (accessory)
        layout->addWidget(accessory);
    // Only the property is set here; the row comes back without a parent, so the caller must give
    // it an owner.
    return keep(row);
}

QWidget *AccountForm::plainRow(int height)
{
    auto *row = new QWidget;
    row->setFixedHeight(height);
    // The table paints rows white unless they fill their own background.
    row->setAutoFillBackground(true);
    QPalette palette = row->palette();
    palette.setColor(QPalette::Window, Palette::color(Palette::background));
    row->setPalette(palette);
    return keep(row);
}

QWidget *AccountForm::buttonRow(int height, const QList<QWidget *> &content)
{
    // Built on plainRow, so it is also kept and has the grey background; the top margin of 20
    // leaves space above the first widget, and the stretch pushes the content to the top.
    QWidget *row = plainRow(height);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(kRowMargin, 20, kRowMargin, 0);
    layout->setSpacing(12);
    for (QWidget *view : content)
        layout->addWidget(view);
    layout->addStretch();
    return row;
}

BaseButton *AccountForm::sendButton()
{
    auto *button = new BaseButton(QStringLiteral("发送验证码"));
    button->setObjectName(QStringLiteral("btn_Send"));
    // The disabled colour shows while the button is off; stopCaptchaCountdown treats that disabled
    // state as a running countdown.
    button->setTitleColor(Palette::color(Palette::orange), StatefulButton::State::Normal);
    button->setTitleColor(Palette::color(Palette::textMiddle), StatefulButton::State::Disabled);
    button->setFixedWidth(100);
    return button;
}

BaseButton *AccountForm::submitButton(const QString &objectName, const QString &title)
{
    auto *button = new BaseButton(title);
    button->setObjectName(objectName);
    button->setFixedHeight(44);
    button->setButtonOrangeStyle();
    // Enabled by the first edit that fills every required field.
    button->setEnabled(false);
    return button;
}

QWidget *AccountForm::keep(QWidget *view)
{
    view->setProperty("keepAcrossReload", true);
    return view;
}

void AccountForm::capField(QLineEdit *field, int cap)
{
    // With cap 11, a field holding 10 characters accepts any insertion, but at 11 characters only
    // an empty replacement (a deletion) passes, because the pasted text's length is never counted.
    InputManager::setShouldChangeCharacters(field, [cap](QWidget *target, int, int, const QString &replacement) {
        return InputManager::text(target).size() < cap || replacement.isEmpty();
    });
}

bool AccountForm::hasSession(const JYWResponse &response)
{
    const QJsonObject answer = response.textDictionary();
    const QJsonValue merchantId = answer.value(QStringLiteral("merchantId"));
    const QJsonValue token = answer.value(QStringLiteral("token"));
    // An id or token counts only as a JSON number or a non-empty string, so null, a bool or ""
    // fails; for example, "merchantId": "" makes the result false.
    const bool hasId = (merchantId.isDouble()) || (merchantId.isString() && !merchantId.toString().isEmpty());
    const bool hasToken = token.isDouble() || (token.isString() && !token.toString().isEmpty());
    return hasId && hasToken && answer.value(QStringLiteral("merchantInfo")).isObject();
}

void AccountForm::sendCaptcha(QObject *screen, const QString &path, QLineEdit *phoneField, BaseButton *sendButton,
                              QPointer<Countdown> &timer)
{
    const QString phone = phoneField->text();
    // Emptiness is checked before the format, so an empty field gets its own message instead of
    // the format one.
    if (phone.isEmpty()) {
        LoadingOverlay::showError(QStringLiteral("请输入手机号！"));
        return;
    }
    if (!ValidationHelp::isTelNumber(phone)) {
        LoadingOverlay::showError(QStringLiteral("手机号格式不正确！"));
        return;
    }
    // The answer runs only while the screen lives, and the timer is a member
    // of that screen.
    JYWNetworkingHelp::opiMerchantsExecuteUrl(screen, path, QJsonObject{{QStringLiteral("phone"), phone}},
                                              [sendButton, &timer](const JYWResponse &response) {
                                                  // A rejected answer shows its error and leaves the
                                                  // button alone, with no countdown started.
                                                  if (!AnswerCheck::acceptOrShowError(response))
                                                      return;
                                                  LoadingOverlay::showInfo(QStringLiteral("验证码已发送！"));
                                                  // timer refers to a member of the screen, so the
                                                  // value assigned below is what stopCaptchaCountdown
                                                  // later sees; the QPointer reads null once the old
                                                  // countdown object is destroyed.
                                                  if (timer)
                                                      timer->cancel();
                                                  timer = CountdownButton::captchaCountdown(sendButton);
                                              });
}

void AccountForm::stopCaptchaCountdown(BaseButton *sendButton, QPointer<Countdown> &timer)
{
    // Only a disabled button with a live countdown is reset; an enabled button, or a countdown
    // that is already gone (null QPointer), is left as it is.
    if (!sendButton->isEnabled() && timer) {
        timer->cancel();
        timer = nullptr;
        sendButton->setEnabled(true);
    }
}

QWidget *AccountForm::footer(QWidget *owner, const QString &objectName, const QString &title,
                             std::function<void()> onClick)
{
    auto *button = new BaseButton(title);
    button->setObjectName(objectName);
    button->setButtonOrangeBorderStyle();
    // Connected with owner as the context, so onClick no longer runs once the owner is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, owner, std::move(onClick));
    QWidget *view = Decorations::showSmallFooterViewWithButton(button);
    view->setObjectName(QStringLiteral("footerView"));
    // The new parent ties the footer's lifetime to owner and gives placeFooter the size it
    // measures against.
    view->setParent(owner);
    return view;
}

void AccountForm::placeFooter(QWidget *footer)
{
    // A footer with no parent widget has nothing to measure against, so it stays where it is.
    if (!footer || !footer->parentWidget())
        return;
    const QWidget *owner = footer->parentWidget();
    const int h = footer->height();
    // The footer spans the owner's full width at its own current height; for example, a 375×667
    // owner with a 60-high footer puts it at y 607, and raise lifts it above its siblings.
    footer->setGeometry(0, owner->height() - h, owner->width(), h);
    footer->raise();
}

void AccountForm::signIn(QObject *screen, const QString &phone, const QString &password,
                         std::function<void()> signedIn)
{
    // Only phone and password are sent, since no session exists yet.
    const QJsonObject params{{QStringLiteral("phone"), phone}, {QStringLiteral("password"), password}};
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        screen, QStringLiteral("account/login"), params, [signedIn = std::move(signedIn)](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowError(response))
                return;
            // Saving half a session would wipe the kept phone and picture and
            // still leave the merchant signed out.
            if (!hasSession(response)) {
                LoadingOverlay::showError(JYWNetworkingHelp::serverErrorText());
                return;
            }
            // Saving happens only after hasSession passes; isLogin then confirms that the saved
            // data really signs the merchant in before anything further runs.
            UserDataHelp::saveUserData(response);
            if (!UserDataHelp::isLogin()) {
                LoadingOverlay::showError(JYWNetworkingHelp::serverErrorText());
                return;
            }
            // This runs only after a confirmed sign-in, and signedIn is always the last step.
            UserDataHelp::saveCustomerServicePhone();
            signedIn();
        });
}
