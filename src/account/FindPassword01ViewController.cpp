#include "account/FindPassword01ViewController.h"

#include "account/AccountSession.h"
#include "ui/FormBuilder.h"
#include "account/AccountScreens.h"
#include "account/FindPassword02ViewController.h"
#include "app/CommonHelp.h"
#include "controls/SmsCodeRow.h"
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
    txt_Telephone = FormBuilder::field(QStringLiteral("txt_Telephone"), QStringLiteral("请输入手机号"));
    m_smsCode = new SmsCodeRow(this);
    txt_VerificationCode = m_smsCode->field();
    btn_Send = m_smsCode->sendButton();
    btn_Submit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("下一步"));
    m_phoneRow = FormBuilder::row(QStringLiteral("手机号"), txt_Telephone);
    m_codeRow = FormBuilder::row(QStringLiteral("验证码"), txt_VerificationCode, btn_Send);
    m_submitRow = FormBuilder::buttonRow(kSubmitRowHeight, {btn_Submit});
    for (QWidget *row : {m_phoneRow, m_codeRow, m_submitRow})
        row->setParent(this);
}

void FindPassword01ViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("找回密码"));
    btn_Submit->setButtonOrangeStyle();

    FormBuilder::capField(txt_Telephone, AccountSession::kPhoneCap);
    connect(txt_Telephone, &QLineEdit::returnPressed, this, [this] { txt_VerificationCode->setFocus(); });
    connect(txt_VerificationCode, &QLineEdit::returnPressed, this, [this] {
        if (btn_Submit->isEnabled())
            btn_SubmitClick();
    });
    FormBuilder::requireFields(btn_Submit, {txt_Telephone, txt_VerificationCode});
    connect(m_smsCode, &SmsCodeRow::sendRequested, this, &FindPassword01ViewController::btn_SendClick);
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

void FindPassword01ViewController::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    // A countdown left running would keep the button locked when the
    // merchant comes back to ask for another code.
    m_smsCode->stopCountdown();
}

void FindPassword01ViewController::btn_SendClick()
{
    endEditing();
    AccountSession::sendCaptcha(this, QStringLiteral("account/getResetPasswordCaptcha"), txt_Telephone, m_smsCode);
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

Countdown *FindPassword01ViewController::timer() const
{
    return m_smsCode->countdown();
}
