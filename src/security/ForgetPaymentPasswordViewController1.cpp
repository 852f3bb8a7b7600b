#include "security/ForgetPaymentPasswordViewController1.h"

#include "app/CommonHelp.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "security/CashPasswordEntry.h"
#include "security/CashPasswordForm.h"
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

    m_txtVerificationCode = new BaseTextField;
    m_txtVerificationCode->setObjectName(QStringLiteral("txt_VerificationCode"));
    m_txtVerificationCode->setPlaceholderText(QStringLiteral("请输入验证码"));
    m_txtVerificationCode->setInputMethodHints(Qt::ImhDigitsOnly);
    // A full code takes no more characters; deleting always works.
    InputManager::setShouldChangeCharacters(
        m_txtVerificationCode, [](QWidget *field, int, int, const QString &replacement) {
            return replacement.isEmpty() || InputManager::text(field).size() < kCodeLength;
        });

    m_btnSend = new BaseButton(QStringLiteral("发送验证码"));
    m_btnSend->setObjectName(QStringLiteral("btn_Send"));
    m_btnSend->setTitleColor(Palette::color(Palette::orange), StatefulButton::State::Normal);
    m_btnSend->setTitleColor(Palette::color(Palette::textMiddle), StatefulButton::State::Disabled);
    m_btnSend->setTitle(TimeHelp::captchaCountdownTitle(TimeHelp::captchaSeconds), StatefulButton::State::Disabled);
    m_btnSend->setMinimumWidth(100);
    connect(m_btnSend, &QPushButton::clicked, this, &ForgetPaymentPasswordViewController1::btn_SendClick);

    m_codeRow = CashPasswordForm::fieldRow(QStringLiteral("验证码"), m_txtVerificationCode, m_btnSend);
    m_codeRow->setProperty("keepAcrossReload", true);

    m_btnSubmit = CashPasswordForm::submitButton(QStringLiteral("下一步"), QStringLiteral("btn_Submit"));
    m_btnSubmit->setEnabled(false);
    connect(m_btnSubmit, &QPushButton::clicked, this, &ForgetPaymentPasswordViewController1::btn_SubmitClick);
    m_footer = CashPasswordForm::buttonFooter(m_btnSubmit);
    m_footer->setProperty("keepAcrossReload", true);

    connect(m_txtVerificationCode, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_btnSubmit->setEnabled(!text.isEmpty()); });
    connect(m_txtVerificationCode, &QLineEdit::returnPressed, this, [this] {
        if (m_btnSubmit->isEnabled())
            btn_SubmitClick();
    });

    BaseTableViewController::viewDidLoad();
}

void ForgetPaymentPasswordViewController1::btn_SendClick()
{
    endEditing();
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("account/getResetPaywordCaptcha"), getParams(),
                                              [this](const JYWResponse &response) {
                                                  if (!CashPasswordEntry::acceptsAnswer(this, response))
                                                      return;
                                                  LoadingOverlay::showInfo(QStringLiteral("验证码已发送！"));
                                                  m_timer = CountdownButton::captchaCountdown(m_btnSend);
                                              });
}

void ForgetPaymentPasswordViewController1::btn_SubmitClick()
{
    endEditing();
    const QString captcha = m_txtVerificationCode->text();
    QJsonObject params = getParams();
    params.insert(QStringLiteral("captcha"), captcha);
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("account/authResetPaywordCaptcha"), params, [this, captcha](const JYWResponse &response) {
            if (!CashPasswordEntry::acceptsAnswer(this, response))
                return;
            CommonHelp::pushRegistered<SetPaymentPasswordViewController>(
                this, SecurityScreens::storyboard, SecurityScreens::setPaymentPassword,
                [this, captcha](SetPaymentPasswordViewController *next) {
                    next->setCaptcha(captcha);
                    next->setFristSetPayword(m_fristSetPayword);
                });
        });
}

void ForgetPaymentPasswordViewController1::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    // A countdown left running would keep the button locked when the merchant
    // comes back to ask for another code.
    if (m_btnSend && !m_btnSend->isEnabled() && m_timer) {
        m_timer->cancel();
        m_timer = nullptr;
        m_btnSend->setEnabled(true);
    }
}

int ForgetPaymentPasswordViewController1::numberOfRowsInSection(int)
{
    return 1;
}

QWidget *ForgetPaymentPasswordViewController1::cellForRowAtIndexPath(int, int)
{
    return m_codeRow;
}

int ForgetPaymentPasswordViewController1::heightForRowAtIndexPath(int, int)
{
    return CashPasswordForm::kRowHeight;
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
    return CashPasswordForm::kFooterHeight;
}
