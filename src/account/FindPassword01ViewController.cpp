#include "account/FindPassword01ViewController.h"

#include "account/AccountForm.h"
#include "account/AccountScreens.h"
#include "account/FindPassword02ViewController.h"
#include "app/CommonHelp.h"
#include "net/JYWNetworkingHelp.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/ColorHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "util/ValidationHelp.h"

#include <QJsonObject>

namespace {
constexpr int kSubmitRowHeight = 90;
}

FindPassword01ViewController::FindPassword01ViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("FindPassword01ViewController"));
    txt_Telephone = AccountForm::field(QStringLiteral("txt_Telephone"), QStringLiteral("请输入手机号"));
    txt_VerificationCode = AccountForm::field(QStringLiteral("txt_VerificationCode"), QStringLiteral("请输入验证码"));
    btn_Send = AccountForm::sendButton();
    btn_Submit = AccountForm::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("下一步"));
    m_phoneRow = AccountForm::row(QStringLiteral("手机号"), txt_Telephone);
    m_codeRow = AccountForm::row(QStringLiteral("验证码"), txt_VerificationCode, btn_Send);
    m_submitRow = AccountForm::buttonRow(kSubmitRowHeight, {btn_Submit});
    for (QWidget *row : {m_phoneRow, m_codeRow, m_submitRow})
        row->setParent(this);
}

void FindPassword01ViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("找回密码"));
    btn_Submit->setButtonOrangeStyle();
    btn_Send->setTitleColor(Palette::color(Palette::orange), StatefulButton::State::Normal);
    btn_Send->setTitleColor(Palette::color(Palette::textMiddle), StatefulButton::State::Disabled);

    AccountForm::capField(txt_Telephone, AccountForm::kPhoneCap);
    AccountForm::capField(txt_VerificationCode, AccountForm::kCaptchaCap);
    connect(txt_Telephone, &QLineEdit::returnPressed, this, [this] { txt_VerificationCode->setFocus(); });
    connect(txt_VerificationCode, &QLineEdit::returnPressed, this, [this] {
        if (btn_Submit->isEnabled())
            btn_SubmitClick();
    });
    for (BaseTextField *field : {txt_Telephone, txt_VerificationCode})
        connect(field, &QLineEdit::textEdited, this, &FindPassword01ViewController::txt_EditingChanged);
    connect(btn_Send, &QAbstractButton::clicked, this, &FindPassword01ViewController::btn_SendClick);
    connect(btn_Submit, &QAbstractButton::clicked, this, &FindPassword01ViewController::btn_SubmitClick);
}

int FindPassword01ViewController::numberOfRowsInSection(int section)
{
    return section == 0 ? 2 : 1;
}

QWidget *FindPassword01ViewController::cellForRowAtIndexPath(int section, int row)
{
    if (section == 0)
        return row == 0 ? m_phoneRow : m_codeRow;
    return m_submitRow;
}

int FindPassword01ViewController::heightForRowAtIndexPath(int section, int row)
{
    return section == 0 ? BaseTableViewController::heightForRowAtIndexPath(section, row) : kSubmitRowHeight;
}

double FindPassword01ViewController::heightForHeaderInSection(int section)
{
    return section == 0 ? 30 : BaseTableViewController::heightForHeaderInSection(section);
}

void FindPassword01ViewController::txt_EditingChanged()
{
    btn_Submit->setEnabled(!txt_Telephone->text().isEmpty() && !txt_VerificationCode->text().isEmpty());
}

void FindPassword01ViewController::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    AccountForm::stopCaptchaCountdown(btn_Send, timer);
}

void FindPassword01ViewController::btn_SendClick()
{
    endEditing();
    AccountForm::sendCaptcha(this, QStringLiteral("account/getResetPasswordCaptcha"), txt_Telephone, btn_Send, timer);
}

void FindPassword01ViewController::btn_SubmitClick()
{
    endEditing();
    const QString phone = txt_Telephone->text();
    const QString captcha = txt_VerificationCode->text();
    if (!ValidationHelp::isTelNumber(phone)) {
        LoadingOverlay::showError(QStringLiteral("手机号格式不正确！"));
        return;
    }
    const QJsonObject params{{QStringLiteral("phone"), phone}, {QStringLiteral("captcha"), captcha}};
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("account/checkResetPasswordCaptcha"), params,
        [this, phone, captcha](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowError(response))
                return;
            CommonHelp::pushRegistered<FindPassword02ViewController>(
                this, AccountScreens::storyboard, AccountScreens::findPassword02,
                [phone, captcha](FindPassword02ViewController *next) {
                    next->setPhone(phone);
                    next->setCaptcha(captcha);
                });
        });
}
