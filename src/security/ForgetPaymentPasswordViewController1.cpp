/*
 * Runs the phone-code step of setting or resetting the cash password. The table has one row,
 * holding the code field and its send button, and a footer holding the "下一步" button. Sending asks
 * account/getResetPaywordCaptcha and starts the row's countdown on success. Submitting sends the
 * typed code to account/authResetPaywordCaptcha and, once it is accepted, pushes the new-password
 * screen with that code and the first-set flag. Either tap does nothing while a request of this
 * screen is still pending.
 */
#include "security/ForgetPaymentPasswordViewController1.h"

#include "app/CommonHelp.h"
#include "controls/SmsCodeRow.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "security/CashPasswordEntry.h"
#include "ui/AnswerCheck.h"
#include "ui/FormBuilder.h"
#include "ui/Metrics.h"
#include "security/SecurityScreens.h"
#include "security/SetPaymentPasswordViewController.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/ColorHelp.h"
#include "ui/CountdownButton.h"
#include "ui/InputManager.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "util/TimeHelp.h"

ForgetPaymentPasswordViewController1::ForgetPaymentPasswordViewController1(QWidget *parent)
    : BaseTableViewController(parent)
{
}

void ForgetPaymentPasswordViewController1::viewDidLoad()
{
    setTitle(QStringLiteral("手机验证"));

    // The accessors txt_VerificationCode, btn_Send and timer go through this row, so they return
    // nullptr until viewDidLoad has built it.
    m_smsCode = new SmsCodeRow(this);
    connect(m_smsCode, &SmsCodeRow::sendRequested, this, &ForgetPaymentPasswordViewController1::btn_SendClick);

    m_codeRow = FormBuilder::row(QStringLiteral("验证码"), m_smsCode->field(), m_smsCode->sendButton(),
                                 FormBuilder::TitleLook::Cell);
    FormBuilder::keep(m_codeRow);

    m_btnSubmit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("下一步"));
    connect(m_btnSubmit, &QPushButton::clicked, this, &ForgetPaymentPasswordViewController1::btn_SubmitClick);
    m_footer = FormBuilder::buttonFooter(m_btnSubmit);
    FormBuilder::keep(m_footer);

    FormBuilder::requireFields(m_btnSubmit, {txt_VerificationCode()});
    // Return submits only while the button is enabled, so the keyboard path follows the same rule
    // requireFields sets on the button.
    connect(txt_VerificationCode(), &QLineEdit::returnPressed, this, [this] {
        if (m_btnSubmit->isEnabled())
            btn_SubmitClick();
    });

    // The base setup runs last, once the row and footer returned by the table callbacks below
    // exist.
    BaseTableViewController::viewDidLoad();
}

void ForgetPaymentPasswordViewController1::btn_SendClick()
{
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    endEditing();
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("account/getResetPaywordCaptcha"), getParams(),
                                              [this](const JYWResponse &response) {
                                                  if (!AnswerCheck::acceptOrAskToSignIn(this, response))
                                                      return;
                                                  // Reached only for an accepted answer; a rejected
                                                  // one leaves the countdown off, so the merchant can
                                                  // ask again at once.
                                                  LoadingOverlay::showInfo(QStringLiteral("验证码已发送！"));
                                                  // A second code restarts the wait instead of running two.
                                                  m_smsCode->startCountdown();
                                              });
}

void ForgetPaymentPasswordViewController1::btn_SubmitClick()
{
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    endEditing();
    // The code is read once and captured, so the next screen gets the code the server checked even
    // if the field is edited while the request is pending.
    const QString captcha = txt_VerificationCode()->text();
    QJsonObject params = getParams();
    params.insert(QStringLiteral("captcha"), captcha);
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("account/authResetPaywordCaptcha"), params, [this, captcha](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrAskToSignIn(this, response))
                return;
            // Pushed only on acceptance; a rejected code, or a sign-in prompt, leaves this screen
            // in place for another try.
            CommonHelp::pushRegistered<SetPaymentPasswordViewController>(
                this, SecurityScreens::kInstallmentStoryboard, SecurityScreens::kSetPaymengtPasswordVC,
                [this, captcha](SetPaymentPasswordViewController *next) {
                    next->setCaptcha(captcha);
                    // The flag is passed on as it is, so the new-password screen knows whether it
                    // sets a first password or replaces one.
                    next->setFristSetPayword(m_fristSetPayword);
                });
        });
}

void ForgetPaymentPasswordViewController1::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    // A countdown left running would keep the button locked when the merchant
    // comes back to ask for another code.
    if (m_smsCode)
        m_smsCode->stopCountdown();
}

int ForgetPaymentPasswordViewController1::numberOfRowsInSection(int)
{
    // A single section with a single row; the button sits in the footer, not in a row.
    return 1;
}

QWidget *ForgetPaymentPasswordViewController1::cellForRowAtIndexPath(int, int)
{
    return m_codeRow;
}

int ForgetPaymentPasswordViewController1::heightForRowAtIndexPath(int, int)
{
    return Metrics::formRowHeight;
}

double ForgetPaymentPasswordViewController1::heightForHeaderInSection(int)
{
    return 0.01;
}

QWidget *ForgetPaymentPasswordViewController1::viewForFooterInSection(int)
{
    return m_footer;
}

double ForgetPaymentPasswordViewController1::heightForFooterInSection(int)
{
    return FormBuilder::kFooterHeight;
}

// These three accessors return nullptr before viewDidLoad, while the row does not yet exist.
QLineEdit *ForgetPaymentPasswordViewController1::txt_VerificationCode() const
{
    return m_smsCode ? m_smsCode->field() : nullptr;
}

BaseButton *ForgetPaymentPasswordViewController1::btn_Send() const
{
    return m_smsCode ? m_smsCode->sendButton() : nullptr;
}

Countdown *ForgetPaymentPasswordViewController1::timer() const
{
    return m_smsCode ? m_smsCode->countdown() : nullptr;
}
