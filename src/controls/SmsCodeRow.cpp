/*
 * Pairs an SMS-code field with its send button: the button's click is passed on as sendRequested,
 * and the countdown that disables it is started, restarted or stopped here. m_codeLength caps the
 * field whenever it is set.
 */
#include "controls/SmsCodeRow.h"

#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/CountdownButton.h"
#include "ui/FormBuilder.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "util/TimeHelp.h"

// The field and the button are created without a parent and this QObject never deletes them; they
// belong to whatever widget the screen places them in.
SmsCodeRow::SmsCodeRow(QObject *parent)
    : QObject(parent)
{
    m_field = new BaseTextField;
    m_field->setObjectName(QStringLiteral("txt_VerificationCode"));
    m_field->setPlaceholderText(QStringLiteral("请输入验证码"));
    m_field->setFrame(false);
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    // The hook holds the length by value: the field may outlive this row.
    FormBuilder::capField(m_field, m_codeLength);

    m_sendButton = new BaseButton(QStringLiteral("发送验证码"));
    m_sendButton->setObjectName(QStringLiteral("btn_Send"));
    m_sendButton->setTitleColor(Palette::color(Palette::orange), StatefulButton::State::Normal);
    m_sendButton->setTitleColor(Palette::color(Palette::textMiddle), StatefulButton::State::Disabled);
    // Presets the disabled title to the countdown's opening text.
    m_sendButton->setTitle(TimeHelp::captchaCountdownTitle(TimeHelp::captchaSeconds), StatefulButton::State::Disabled);
    m_sendButton->setMinimumWidth(Metrics::sendButtonWidth);
    connect(m_sendButton, &QAbstractButton::clicked, this, &SmsCodeRow::sendRequested);
}

void SmsCodeRow::setCodeLength(int length)
{
    // A zero or negative length becomes 1, so setCodeLength(0) caps the field at one character.
    m_codeLength = qMax(1, length);
    FormBuilder::capField(m_field, m_codeLength);
}

void SmsCodeRow::takeBankCodes(int length)
{
    // Clears the digits-only hint so letters can be typed; only the length cap stays.
    m_field->setInputMethodHints(Qt::ImhNone);
    setCodeLength(length);
}

void SmsCodeRow::startCountdown()
{
    // m_countdown is a QPointer, so a countdown that has already been destroyed reads as null and
    // is not cancelled twice.
    if (m_countdown)
        m_countdown->cancel();
    m_countdown = CountdownButton::captchaCountdown(m_sendButton);
}

void SmsCodeRow::stopCountdown()
{
    if (!m_countdown)
        return;
    m_countdown->cancel();
    m_countdown = nullptr;
    // Re-enables the button at once rather than waiting for the countdown to run out.
    m_sendButton->setEnabled(true);
}

void SmsCodeRow::sayCodeNotSent()
{
    // Static: it only shows the error and leaves the button and any countdown as they are.
    LoadingOverlay::showError(QStringLiteral("验证码发送失败，请稍后再试"));
}
