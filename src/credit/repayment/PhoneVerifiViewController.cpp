#include "credit/repayment/PhoneVerifiViewController.h"

#include "app/CommonHelp.h"
#include "controls/SmsCodeRow.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/repayment/PaymentFailViewController.h"
#include "credit/repayment/PaymentSuccessfulViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/MerchantInfoRefresh.h"
#include "net/ParamsExtension.h"
#include "net/RecordId.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/NotificationCenter.h"
#include "ui/Palette.h"
#include "util/TimeHelp.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kRemindHeight = 50;
constexpr int kHelpHeight = 30;
} // namespace

PhoneVerifiViewController::PhoneVerifiViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(CreditScreens::kPhoneVerifiVC);
}

QString PhoneVerifiViewController::remindText(const QString &phone)
{
    if (phone.isEmpty())
        return QString();
    return QStringLiteral("支付验证码已发送至%1的手机号，请输入验证码完成支付").arg(phone);
}

Countdown *PhoneVerifiViewController::timer() const
{
    return m_smsCode ? m_smsCode->countdown() : nullptr;
}

QLineEdit *PhoneVerifiViewController::txt_PhoneVerifi() const
{
    return m_smsCode ? m_smsCode->field() : nullptr;
}

BaseButton *PhoneVerifiViewController::btn_GetPhoneVerifi() const
{
    return m_smsCode ? m_smsCode->sendButton() : nullptr;
}

void PhoneVerifiViewController::viewDidLoad()
{
    setTitle(QStringLiteral("手机验证"));

    m_header = FormBuilder::keep(new QWidget);
    auto *headerLayout = new QVBoxLayout(m_header);
    headerLayout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    m_lblRemind = FontHelp::label(QStringLiteral("lbl_remind"), Palette::textMiddle, Metrics::captionFontSize, m_header);
    m_lblRemind->setWordWrap(true);
    headerLayout->addWidget(m_lblRemind, 0, Qt::AlignVCenter);

    m_smsCode = new SmsCodeRow(this);
    // The bank sends the code, as for the wallet's quick top-up.
    m_smsCode->takeBankCodes(kCodeLength);
    m_smsCode->field()->setObjectName(QStringLiteral("txt_PhoneVerifi"));
    m_smsCode->field()->setPlaceholderText(QStringLiteral("请输入短信验证码"));
    m_smsCode->sendButton()->setObjectName(QStringLiteral("btn_GetPhoneVerifi"));
    connect(m_smsCode, &SmsCodeRow::sendRequested, this, &PhoneVerifiViewController::btn_GetPhoneVerifiClick);
    m_codeRow = FormBuilder::row(QStringLiteral("验证码"), m_smsCode->field(), m_smsCode->sendButton(),
                                 FormBuilder::TitleLook::Cell);
    FormBuilder::keep(m_codeRow);

    m_btnConfirm = FormBuilder::submitButton(QStringLiteral("btn_Confirm"), QStringLiteral("确认还款"));
    connect(m_btnConfirm, &QPushButton::clicked, this, &PhoneVerifiViewController::btn_ConfirmClick);
    m_btnNoneSMS = new QPushButton(QStringLiteral("收不到短信？"));
    m_btnNoneSMS->setObjectName(QStringLiteral("btn_getNoneSMS"));
    m_btnNoneSMS->setFlat(true);
    m_btnNoneSMS->setCursor(Qt::PointingHandCursor);
    m_btnNoneSMS->setFixedHeight(kHelpHeight);
    m_btnNoneSMS->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; font-size: %2px; }")
                                    .arg(Palette::css(Palette::textLight))
                                    .arg(Metrics::captionFontSize));
    connect(m_btnNoneSMS, &QPushButton::clicked, this, &PhoneVerifiViewController::btn_getNoneSMS);
    m_footer = FormBuilder::buttonFooter(m_btnConfirm);
    m_footer->layout()->addWidget(m_btnNoneSMS);
    m_footer->layout()->setAlignment(m_btnNoneSMS, Qt::AlignRight);

    // Confirming needs a code typed and a repayment prepared by the server:
    // without its temporary id there is nothing to confirm.
    m_recheckConfirm = FormBuilder::requireFields(m_btnConfirm, {m_smsCode->field()},
                                                  [this] { return m_tempId.has_value() && !m_repaid; });
    connect(m_smsCode->field(), &QLineEdit::returnPressed, this, [this] {
        if (m_btnConfirm->isEnabled())
            btn_ConfirmClick();
    });

    BaseTableViewController::viewDidLoad();
    btn_GetPhoneVerifiClick();
}

void PhoneVerifiViewController::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    // Whoever comes back here may ask for a code again at once.
    if (m_smsCode)
        m_smsCode->stopCountdown();
}

void PhoneVerifiViewController::btn_GetPhoneVerifiClick()
{
    if (JYWNetworkingHelp::isPending(this))
        return;
    endEditing();
    QJsonObject params = getParams();
    params.insert(QStringLiteral("billId"), m_billModel.billId);
    params.insert(QStringLiteral("month"), m_month);
    if (m_redPacketId)
        params.insert(QStringLiteral("redPacketId"), *m_redPacketId);
    if (m_bankCardModel)
        params.insert(QStringLiteral("bankCardId"), m_bankCardModel->bankCardId);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Application, this, QStringLiteral("service/getKuaiOneKeyRepayInfo"), params,
        [this](const JYWResponse &response) { codeAnswered(response); },
        // Only a code was asked for: a lost answer is an ordinary failure
        // (its network text), nothing was repaid, and the customer stays
        // here to ask again.
        [this](const JYWResponse &response) {
            if (JYWNetworkingHelp::failureOf(response) == JYWNetworkingHelp::Failure::Refused)
                showRefusal(AnswerCheck::refusalText(response));
        });
}

void PhoneVerifiViewController::codeAnswered(const JYWResponse &response)
{
    if (!AnswerCheck::acceptOrShowDes(response)) {
        showRefusal(AnswerCheck::refusalText(response));
        return;
    }
    const QJsonObject answer = response.textDictionary();
    const QJsonValue tempId = answer.value(QLatin1String("tempId"));
    // An answer without an id prepared nothing that could be confirmed: no
    // code is on its way, and the customer is told so. Only the id exactly
    // as the server sent it is sent back, never one cut or read from a text.
    if (!RecordId::isUsable(tempId)) {
        SmsCodeRow::sayCodeNotSent();
        return;
    }
    m_tempId = JsonValueHelp::integerValue(tempId);
    m_smsCode->startCountdown();
    // A phone that is no text is no number the code went to: the notice
    // then names none.
    const QJsonValue phone = answer.value(QLatin1String("phone"));
    m_phone = phone.isString() ? phone.toString().trimmed() : QString();
    m_lblRemind->setText(remindText(m_phone));
    FontHelp::applyTextStyle(m_lblRemind, Palette::textMiddle, Metrics::captionFontSize);
    m_recheckConfirm();
}

void PhoneVerifiViewController::showRefusal(const QString &des)
{
    // The refusal stays on the page after its overlay has gone: the
    // customer sees why no code came, and may ask again ("发送验证码" is
    // free without a countdown) or go back for another card.
    if (des.isEmpty())
        return;
    m_lblRemind->setText(des);
    FontHelp::applyTextStyle(m_lblRemind, Palette::red, Metrics::captionFontSize);
}

void PhoneVerifiViewController::btn_ConfirmClick()
{
    if (!m_tempId || m_repaid || JYWNetworkingHelp::isPending(this))
        return;
    endEditing();
    QJsonObject params = getParams();
    params.insert(QStringLiteral("tempId"), *m_tempId);
    params.insert(QStringLiteral("captcha"), m_smsCode->field()->text());
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Application, this, QStringLiteral("service/kuaiOneKeyRepay"), params,
        [this](const JYWResponse &response) { repayAnswered(response); },
        [this](const JYWResponse &response) { repayFailed(response); },
        [this](const auto &done) { answerLost(done); });
}

void PhoneVerifiViewController::repayAnswered(const JYWResponse &response)
{
    if (!AnswerCheck::acceptOrShowDes(response))
        return;
    // Repaid: the same code is never sent twice.
    m_repaid = true;
    m_recheckConfirm();
    FlitBillsViewController::billSettled(m_billModel.billId, FlitBillsViewController::repaidText());
    // A repayment on time earns points: the cached record (the points the
    // mall shows) is read again from the server.
    MerchantInfoRefresh::fromApplicationServer(this);
    LoadingOverlay::showSuccess(QStringLiteral("还款成功"));
    CommonHelp::pushRegistered<PaymentSuccessfulViewController>(
        this, CommonHelp::kClassNames, CreditScreens::kPaymentSuccessfulViewController,
        [this](PaymentSuccessfulViewController *success) { success->setBillModel(m_billModel); });
}

void PhoneVerifiViewController::repayFailed(const JYWResponse &response)
{
    // Only a refusal the server explains and the success callback does not
    // read is a failed repayment. A status that passes on shows its text and
    // the customer stays to try again; without an answer nothing is known,
    // and answerLost has taken the customer back to the bill read again.
    if (JYWNetworkingHelp::failureOf(response) != JYWNetworkingHelp::Failure::Refused)
        return;
    TimeHelp::after(kFailPageDelayMs, this, [this] {
        CommonHelp::pushRegistered(this, CommonHelp::kClassNames, CreditScreens::kPaymentFailViewController);
    });
}

void PhoneVerifiViewController::answerLost(const std::function<void(bool)> &done)
{
    // The server may have made the repayment: the prepared one is never
    // confirmed again, and its code is spent. The customer goes back to the
    // repayment, which asks for the bill and its amount again (the lasting
    // notice says what it found) before anything more can be sent.
    m_tempId.reset();
    m_smsCode->stopCountdown();
    m_smsCode->field()->clear();
    m_recheckConfirm();
    NotificationCenter::post(CreditScreens::kBillsChangedNotification);
    if (m_readBillAgain)
        m_readBillAgain(done);
    else
        done(false);
    NavigationStack *stack = navigationController();
    if (stack && stack->topViewController() == this)
        stack->popViewControllerAnimated(true);
}

void PhoneVerifiViewController::btn_getNoneSMS()
{
    const QString lines = QStringList{QStringLiteral("1.部分银行需要先开通网上支付功能"),
                                      QStringLiteral("2.请确保当前手机号为银行预留的手机号码"),
                                      QStringLiteral("3.若银行预留的手机号码已作废，请联系银行进行修改"),
                                      QStringLiteral("4.请检查短信是否被手机安全软件拦截")}
                              .join(QLatin1Char('\n'));
    AlertController::alertShowWithTarget(this, QStringLiteral("收不到短信"), lines, QStringLiteral("知道了"), {});
}

int PhoneVerifiViewController::numberOfRowsInSection(int)
{
    return 1;
}

QWidget *PhoneVerifiViewController::cellForRowAtIndexPath(int, int)
{
    return m_codeRow;
}

int PhoneVerifiViewController::heightForRowAtIndexPath(int, int)
{
    return Metrics::formRowHeight;
}

QWidget *PhoneVerifiViewController::viewForHeaderInSection(int)
{
    return m_header;
}

double PhoneVerifiViewController::heightForHeaderInSection(int)
{
    return kRemindHeight;
}

QWidget *PhoneVerifiViewController::viewForFooterInSection(int)
{
    return m_footer;
}

double PhoneVerifiViewController::heightForFooterInSection(int)
{
    return FormBuilder::kFooterHeight + kHelpHeight;
}
