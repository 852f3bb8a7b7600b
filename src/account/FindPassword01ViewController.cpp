/*
 * Builds the first password-recovery step as a two-section table: phone and SMS-code rows, then a
 * row with the next button. The SmsCodeRow supplies the code field and send button. A send tap
 * goes through AccountSession::sendCaptcha with the reset-captcha path. Submit asks the server to
 * check phone and code before pushing the registered second step with both values. Both taps are
 * ignored while a request from this screen is pending, and leaving the screen stops the countdown.
 */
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
// Height of the section-1 row holding the next button. buttonRow and heightForRowAtIndexPath both
// use it, so the widget and its cell match.
constexpr int kSubmitRowHeight = 90;
}

FindPassword01ViewController::FindPassword01ViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("FindPassword01ViewController"));
    m_txtTelephone = FormBuilder::field(QStringLiteral("txt_Telephone"), QStringLiteral("请输入手机号"));
    m_smsCode = new SmsCodeRow(this);
    m_txtVerificationCode = m_smsCode->field();
    m_btnSend = m_smsCode->sendButton();
    m_btnSubmit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("下一步"));
    m_phoneRow = FormBuilder::row(QStringLiteral("手机号"), m_txtTelephone);
    m_codeRow = FormBuilder::row(QStringLiteral("验证码"), m_txtVerificationCode, m_btnSend);
    m_submitRow = FormBuilder::buttonRow(kSubmitRowHeight, {m_btnSubmit});
    // The rows are parented to the screen so they are owned and deleted with it, even before the
    // table shows them.
    for (QWidget *row : {m_phoneRow, m_codeRow, m_submitRow})
        row->setParent(this);
}

void FindPassword01ViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("找回密码"));
    m_btnSubmit->setButtonOrangeStyle();

    FormBuilder::capField(m_txtTelephone, AccountSession::kPhoneCap);
    // Return in the phone field moves to the code field. Return in the code field submits only
    // when the button is enabled, the same state a tap would need.
    connect(m_txtTelephone, &QLineEdit::returnPressed, this, [this] { m_txtVerificationCode->setFocus(); });
    connect(m_txtVerificationCode, &QLineEdit::returnPressed, this, [this] {
        if (m_btnSubmit->isEnabled())
            btn_SubmitClick();
    });
    FormBuilder::requireFields(m_btnSubmit, {m_txtTelephone, m_txtVerificationCode});
    connect(m_smsCode, &SmsCodeRow::sendRequested, this, &FindPassword01ViewController::btn_SendClick);
    connect(m_btnSubmit, &QAbstractButton::clicked, this, &FindPassword01ViewController::btn_SubmitClick);
}

int FindPassword01ViewController::numberOfRowsInSection(int section)
{
    // Section 0 holds the phone and code rows, and section 1 holds only the submit row.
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
    // Section 0 gets a header of 30, and the submit section keeps the base header height.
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
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    endEditing();
    AccountSession::sendCaptcha(this, QStringLiteral("account/getResetPasswordCaptcha"), m_txtTelephone, m_smsCode);
}

void FindPassword01ViewController::btn_SubmitClick()
{
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    endEditing();
    const QString phone = m_txtTelephone->text();
    const QString captcha = m_txtVerificationCode->text();
    // Only the phone format is checked here. The code is sent as typed and the server decides
    // whether it matches.
    if (!ValidationHelp::isTelNumber(phone)) {
        LoadingOverlay::showError(QStringLiteral("手机号格式不正确！"));
        return;
    }
    const QJsonObject params{{QStringLiteral("phone"), phone}, {QStringLiteral("captcha"), captcha}};
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("account/checkResetPasswordCaptcha"), params,
        [this, phone, captcha](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            // On acceptance the second step is built from the registry and given the phone and
            // captcha before it shows, because its reset request needs both.
            CommonHelp::pushRegistered<FindPassword02ViewController>(
                this, AppScreenNames::kLoginOrRegisterStoryboard, AccountScreens::kFindPassword02VC,
                [phone, captcha](FindPassword02ViewController *next) {
                    next->setPhone(phone);
                    next->setCaptcha(captcha);
                });
        });
}

Countdown *FindPassword01ViewController::timer() const
{
    // Forwards to the SmsCodeRow, which owns the countdown.
    return m_smsCode->countdown();
}
