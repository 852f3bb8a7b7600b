/*
 * Runs the three-step bank-card binding. Step 1 checks the card number and the agreement, then
 * asks "wallet/getBankType" for the bank and pushes step 2 with the bank, the card number and the
 * opener. Step 2 sends the reserved phone to "wallet/addBankCard". Its answer either names the
 * bound card, which ends in success, or returns a handle, which pushes step 3. Step 3 sends the
 * handle and the SMS code to "wallet/authAddBankCaptcha", or sends for a new code with the same
 * addBankCard request. An answer that is lost reads the merchant's cards again. Every success and
 * every confirmed exit pops back to m_opener, which is passed from step to step.
 */
#include "money/BoundCardViewController.h"

#include "app/CommonHelp.h"
#include "controls/SmsCodeRow.h"
#include "money/MoneyScreens.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ParamsExtension.h"
#include "net/RecordId.h"
#include "net/UserDataHelp.h"
#include "ui/AnswerCheck.h"
#include "ui/Palette.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/CardListRead.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/FormBuilder.h"
#include "ui/ImageExtension.h"
#include "ui/InputManager.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/NotificationCenter.h"
#include "app/WebPage.h"
#include "ui/UrlImageLoader.h"
#include "util/ValidationHelp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("绑定银行卡");

// Builds a text field with an object name and a placeholder; the steps use it for their inputs.
BaseTextField *field(const QString &name, const QString &placeholder)
{
    auto *f = new BaseTextField;
    f->setObjectName(name);
    f->setPlaceholderText(placeholder);
    return f;
}

// An orange link in caption size, used for the agreement link and for "收不到验证码？".
BaseButton *linkButton(const QString &title, const QString &name)
{
    auto *link = new BaseButton(title);
    link->setObjectName(name);
    link->setTitleColor(Palette::color(Palette::orange));
    link->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    return link;
}
} // namespace

// ------------------------------------------------------------ shared

void BoundCardStep::setupStep(const QString &buttonTitle)
{
    setTitle(kTitle);
    // Starts disabled; each step's requireFields call decides when it is enabled.
    m_okButton = FormBuilder::submitButton(QStringLiteral("okButton"), buttonTitle);
    m_okButton->setButtonOrangeStyle();
    m_okButton->setEnabled(false);
}

void BoundCardStep::returnToOpener()
{
    NavigationStack *stack = navigationController();
    if (!stack)
        return;
    // The opener is used only while it is still on the stack. If it was popped or destroyed, the
    // flow falls back to the root screen.
    if (m_opener && stack->viewControllers().contains(m_opener.data()))
        stack->popToViewController(m_opener, false);
    else
        stack->popToRootViewControllerAnimated(false);
}

void BoundCardStep::back()
{
    // Step 1 clears this flag, so it gets a plain back. Steps 2 and 3 ask first, and confirming
    // returns to the opener.
    if (!m_returnsToOpener) {
        BaseTableViewController::back();
        return;
    }
    AlertController::notSubmittedShowWithTarget(this, [this] { returnToOpener(); }, {});
}

void BoundCardStep::bindingSucceeded()
{
    LoadingOverlay::showSuccess(QStringLiteral("银行卡添加成功！"));
    // The certification tab and the card lists refresh on this, and the
    // opener reads its cards as it shows again: a read that fails shows in
    // their failed states, never as a text that would say the binding failed.
    const JYWNetworkingHelp::QuietFailures quiet;
    NotificationCenter::post(kAddCardNotification);
    TimeHelp::after(kReturnMs, this, [this] {
        // A second guard is needed because the first ended when bindingSucceeded returned. It
        // keeps the card read the opener makes as it shows again quiet.
        const JYWNetworkingHelp::QuietFailures stillQuiet;
        returnToOpener();
    });
}

bool BoundCardStep::bound(const QJsonObject &answer)
{
    const QJsonValue id = answer.value(QLatin1String("id"));
    // Only the presence of "id" counts: {"id":0} is bound, while {"id":null} or a missing "id" is
    // not.
    return !id.isUndefined() && !id.isNull();
}

std::optional<qint64> BoundCardStep::bindingWaiting(const QJsonObject &answer)
{
    // Sent back with the code exactly as the server sent it, never read
    // from a text or cut from a fraction.
    const QJsonValue tempId = answer.value(QLatin1String("tempId"));
    // A handle that RecordId rejects yields nullopt, and the caller then stops without moving on.
    if (!RecordId::isUsable(tempId))
        return std::nullopt;
    return JsonValueHelp::integerValue(tempId);
}

void BoundCardStep::readCardsAgain(const std::function<void(bool)> &done)
{
    // Created on first use and reused for later reads; the step is its parent.
    if (!m_cards)
        m_cards = new CardListRead(JYWNetworkingHelp::Server::Merchant, this);
    m_cards->readThen(done);
}

// ------------------------------------------------------------ step 1

BoundCardViewController1::BoundCardViewController1(QWidget *parent)
    : BoundCardStep(parent)
{
    // Leaving step 1 pops just itself.
    m_returnsToOpener = false;
}

void BoundCardViewController1::viewDidLoad()
{
    setupStep(QStringLiteral("下一步"));
    m_userName = field(QStringLiteral("txt_UserName"), QStringLiteral("请输入持卡人姓名"));
    m_userName->setText(QStringLiteral("姓名待定"));
    m_cardName = field(QStringLiteral("txt_CardName"), QStringLiteral("请输入银行卡号"));
    // The card field gets a digit keypad. The two caps limit the name to 20 characters and the
    // card number to 19.
    FormBuilder::numberKeys(m_cardName, FormBuilder::Keypad::Digits);
    FormBuilder::capField(m_userName, kNameCap);
    FormBuilder::capField(m_cardName, kCardCap);
    // The name is prefilled, so in practice the card number decides.
    FormBuilder::requireFields(m_okButton, {m_userName, m_cardName});
    // Enter in the name field moves to the card number.
    connect(m_userName, &QLineEdit::returnPressed, m_cardName, qOverload<>(&QWidget::setFocus));
    // Enter submits only when the button is enabled, so it goes through the same checks as a
    // click.
    connect(m_cardName, &QLineEdit::returnPressed, this, [this] {
        if (m_okButton->isEnabled())
            okButtonClick();
    });
    m_nameRow = FormBuilder::row(QStringLiteral("持卡人"), m_userName, nullptr, FormBuilder::TitleLook::Cell);
    m_cardRow = FormBuilder::row(QStringLiteral("卡号"), m_cardName, nullptr, FormBuilder::TitleLook::Cell);

    m_agree = new NoHighlitedButton(QStringLiteral("☐ 我已阅读并同意"));
    m_agree->setObjectName(QStringLiteral("btn_Agree"));
    m_agree->setTitle(QStringLiteral("☑ 我已阅读并同意"), StatefulButton::State::Selected);
    m_agree->setTitleColor(Palette::color(Palette::textMiddle));
    m_agree->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    connect(m_agree, &QAbstractButton::clicked, this, [this] { m_agree->setSelected(!m_agree->isSelected()); });
    m_accredit = linkButton(QStringLiteral("《银行卡绑定协议》"), QStringLiteral("btn_Accredit"));
    connect(m_accredit, &QAbstractButton::clicked, this, &BoundCardViewController1::accreditBtnClick);
    auto *line = new QWidget;
    auto *lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(0);
    lineLayout->addWidget(m_agree);
    lineLayout->addWidget(m_accredit);
    lineLayout->addStretch();
    m_footer = FormBuilder::lineAndButtonFooter(line, m_okButton);
    connect(m_okButton, &QAbstractButton::clicked, this, &BoundCardViewController1::okButtonClick);
    BaseTableViewController::viewDidLoad();
    setupEditLeftItem();
}

void BoundCardViewController1::viewWillAppear(bool animated)
{
    BoundCardStep::viewWillAppear(animated);
    // The screen under step 1 is where the flow ends.
    if (!m_opener) {
        if (NavigationStack *stack = navigationController()) {
            const QList<ViewController *> screens = stack->viewControllers();
            const qsizetype at = screens.indexOf(this);
            if (at > 0)
                m_opener = screens.at(at - 1);
        }
    }
}

QWidget *BoundCardViewController1::cellForRowAtIndexPath(int section, int)
{
    // Two sections with one row each: the name in section 0 and the card number in section 1.
    return section == 0 ? m_nameRow : m_cardRow;
}

QWidget *BoundCardViewController1::viewForFooterInSection(int section)
{
    // Section 0 ends with the base's advice banner; section 1 ends with the agreement line and the
    // button, 120 high.
    return section == 0 ? adviceContent() : m_footer;
}

double BoundCardViewController1::heightForFooterInSection(int section)
{
    return section == 0 ? adviceContentH() : 120;
}

void BoundCardViewController1::accreditBtnClick()
{
    WebPage::open(this, QStringLiteral("银行卡绑定协议"), QStringLiteral("bankcard.html"));
}

void BoundCardViewController1::okButtonClick()
{
    endEditing();
    const QString cardNum = m_cardName->text();
    // The card format is checked before the agreement. Each failure shows an error and sends
    // nothing.
    if (!ValidationHelp::validateBankCard(cardNum)) {
        LoadingOverlay::showError(QStringLiteral("银行卡号格式不正确！"));
        return;
    }
    if (!m_agree->isSelected()) {
        LoadingOverlay::showError(QStringLiteral("请先阅读并同意银行卡绑定协议！"));
        return;
    }
    QJsonObject params = getParams();
    params.insert(QStringLiteral("bankCardNum"), cardNum);
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("wallet/getBankType"), params, [this, cardNum](const JYWResponse &response) {
            // A rejected answer stops here with nothing more shown.
            if (!AnswerCheck::acceptQuietly(response))
                return;
            // The next step names the bank: an answer without its name was
            // not read, and the merchant is told so instead of a blank bank.
            const QJsonValue bankType = response.textDictionary().value(QLatin1String("bankType"));
            const QJsonValue name = bankType.toObject().value(QLatin1String("name"));
            if (!name.isString() || name.toString().trimmed().isEmpty()) {
                LoadingOverlay::showError(JYWNetworkingHelp::serverErrorText());
                return;
            }
            // Step 2 gets the bank, the typed card number and the same opener, so its exits return
            // where step 1's would.
            CommonHelp::pushRegistered<BoundCardViewController2>(
                this, MoneyScreens::kProductStoryboard, MoneyScreens::kBoundCardVC2, [&](BoundCardViewController2 *step2) {
                    step2->setBankTypeModel(BankTypeModel::bankWithDict(bankType.toObject()));
                    step2->setCardNum(cardNum);
                    step2->setOpener(m_opener);
                });
        });
}

// ------------------------------------------------------------ step 2

BoundCardViewController2::BoundCardViewController2(QWidget *parent)
    : BoundCardStep(parent)
{
}

void BoundCardViewController2::viewDidLoad()
{
    setupStep(QStringLiteral("下一步"));
    m_icon = new QLabel;
    m_icon->setObjectName(QStringLiteral("selectedIcon"));
    m_icon->setFixedSize(24, 24);
    m_icon->setScaledContents(true);
    // The icon is fetched only when the bank has an icon URL; until then it shows an empty pixmap.
    if (!m_bankTypeModel.icon.isEmpty())
        UrlImageLoader::shared()->setImageWithURL(m_icon, m_bankTypeModel.icon, QPixmap());
    m_bankTitle = field(QStringLiteral("txt_BankTitle"), QString());
    m_bankTitle->setReadOnly(true);
    m_bankTitle->setText(m_bankTypeModel.name);
    m_phone = field(QStringLiteral("txt_Phone"), QStringLiteral("请输入银行预留手机号"));
    m_phone->setInputMethodHints(Qt::ImhDigitsOnly);
    FormBuilder::capField(m_phone, kPhoneCap);
    // The phone alone does not enable the button: the card number passed from step 1 must also be
    // non-empty.
    FormBuilder::requireFields(m_okButton, {m_phone}, [this] { return !m_cardNum.isEmpty(); });
    connect(m_phone, &QLineEdit::returnPressed, this, [this] {
        if (m_okButton->isEnabled())
            okButtonClick();
    });
    auto *bank = new QWidget;
    auto *bankLayout = new QHBoxLayout(bank);
    bankLayout->setContentsMargins(0, 0, 0, 0);
    bankLayout->addWidget(m_icon);
    bankLayout->addWidget(m_bankTitle, 1);
    m_bankRow = FormBuilder::row(QStringLiteral("银行"), m_bankTitle, nullptr, FormBuilder::TitleLook::Cell);
    // The icon is placed second in the row's box layout, next to the bank name. If the row's
    // layout is not a box layout, no icon is shown.
    if (auto *layout = qobject_cast<QBoxLayout *>(m_bankRow->layout()))
        layout->insertWidget(1, m_icon);
    delete bank;
    m_phoneRow = FormBuilder::row(QStringLiteral("手机号"), m_phone, nullptr, FormBuilder::TitleLook::Cell);
    m_footer = FormBuilder::lineAndButtonFooter(nullptr, m_okButton);
    connect(m_okButton, &QAbstractButton::clicked, this, &BoundCardViewController2::okButtonClick);
    BaseTableViewController::viewDidLoad();
    setupEditLeftItem();
}

QWidget *BoundCardViewController2::cellForRowAtIndexPath(int, int row)
{
    // A single section: row 0 is the bank and row 1 is the phone.
    return row == 0 ? m_bankRow : m_phoneRow;
}

QWidget *BoundCardViewController2::viewForFooterInSection(int)
{
    return m_footer;
}

double BoundCardViewController2::heightForFooterInSection(int)
{
    return FormBuilder::kFooterHeight;
}

void BoundCardViewController2::okButtonClick()
{
    endEditing();
    const QString phone = m_phone->text();
    // The phone, at most 11 characters, must pass isTelNumber before anything is sent.
    if (!ValidationHelp::isTelNumber(phone)) {
        LoadingOverlay::showError(QStringLiteral("手机号格式不正确！"));
        return;
    }
    QJsonObject params = getParams();
    params.insert(QStringLiteral("bankCardNum"), m_cardNum);
    params.insert(QStringLiteral("bankPhone"), phone);
    // A lost answer leaves the card number and the phone as they are. So
    // does an answer of success that names neither the card bound nor the
    // binding waiting for its code: the money path reads it as lost, since
    // the card may be bound.
    JYWNetworkingHelp::executeMoneyUrl(JYWNetworkingHelp::Server::Merchant,
        this, QStringLiteral("wallet/addBankCard"), params, [this, phone](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrAskToSignIn(this, response))
                return;
            const QJsonObject answer = response.textDictionary();
            if (bound(answer)) {
                bindingSucceeded();
                return;
            }
            const std::optional<qint64> tempId = bindingWaiting(answer);
            // With no usable handle, the step stays on screen with its fields unchanged.
            if (!tempId)
                return;
            // Step 3 gets the handle, the card number and the phone it needs to send for codes
            // again, plus the same opener.
            CommonHelp::pushRegistered<BoundCardViewController3>(
                this, MoneyScreens::kProductStoryboard, MoneyScreens::kBoundCardVC3, [&](BoundCardViewController3 *step3) {
                    step3->setTempId(tempId);
                    step3->setBankCardNum(m_cardNum);
                    step3->setBankPhone(phone);
                    step3->setOpener(m_opener);
                });
        },
        {}, [this](const auto &done) { readCardsAgain(done); });
}

// ------------------------------------------------------------ step 3

BoundCardViewController3::BoundCardViewController3(QWidget *parent)
    : BoundCardStep(parent)
{
}

QString BoundCardViewController3::adviceMessage(const QString &phone)
{
    // The stored service phone is appended at %1; an empty phone leaves the text ending at "客服".
    return QStringLiteral("请确保你的银行卡预留手机号是否正确，且可正常接收银行通知短信，如有疑问请致电客服%1").arg(phone);
}

void BoundCardViewController3::viewDidLoad()
{
    setupStep(QStringLiteral("确定"));
    // The bank's codes: six digits, asked for again with the send button.
    m_code = new SmsCodeRow(this);
    // The field accepts codes of kCaptchaCap (6) characters.
    m_code->setCodeLength(kCaptchaCap);
    m_captcha = m_code->field();
    m_captcha->setObjectName(QStringLiteral("txt_Captcha"));
    m_captcha->setPlaceholderText(QStringLiteral("请输入短信验证码"));
    m_captcha->setFrame(true);
    // A code is checked only against the handle of a binding that waits
    // for it (one whose check was lost is not checked twice).
    m_checkOk = FormBuilder::requireFields(m_okButton, {m_captcha}, [this] { return m_tempId.has_value(); });
    connect(m_captcha, &QLineEdit::returnPressed, this, [this] {
        if (m_okButton->isEnabled())
            okButtonClick();
    });
    m_send = m_code->sendButton();
    connect(m_code, &SmsCodeRow::sendRequested, this, &BoundCardViewController3::btn_SendClick);
    m_row = FormBuilder::row(QStringLiteral("验证码"), m_captcha, m_send, FormBuilder::TitleLook::Cell);
    m_advice = linkButton(QStringLiteral("收不到验证码？"), QStringLiteral("btn_Advice"));
    connect(m_advice, &QAbstractButton::clicked, this, &BoundCardViewController3::btn_adviceClick);
    auto *line = new QWidget;
    auto *lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->addStretch();
    lineLayout->addWidget(m_advice);
    // The base's advice banner comes first, as on step 1; the help link and
    // the button follow it.
    m_footer = FormBuilder::keep(new QWidget);
    auto *footerLayout = new QVBoxLayout(m_footer);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->setSpacing(0);
    QWidget *banner = adviceContent();
    // The banner is given a fixed height of adviceContentH, so the footer height is that plus
    // kButtonFooterHeight (130).
    banner->setFixedHeight(int(adviceContentH()));
    banner->show();
    footerLayout->addWidget(banner);
    footerLayout->addWidget(FormBuilder::lineAndButtonFooter(line, m_okButton), 1);
    connect(m_okButton, &QAbstractButton::clicked, this, &BoundCardViewController3::okButtonClick);
    // The code was sent by step 2 just now.
    m_code->startCountdown();
    BaseTableViewController::viewDidLoad();
    setupEditLeftItem();
}

Countdown *BoundCardViewController3::timer() const
{
    // Null before viewDidLoad has built the code row.
    return m_code ? m_code->countdown() : nullptr;
}

void BoundCardViewController3::viewWillDisappear(bool animated)
{
    BoundCardStep::viewWillDisappear(animated);
    // A disabled send button is taken as a running countdown, which is stopped when the screen is
    // left.
    if (m_code && !m_send->isEnabled())
        m_code->stopCountdown();
}

QWidget *BoundCardViewController3::cellForRowAtIndexPath(int, int)
{
    return m_row;
}

QWidget *BoundCardViewController3::viewForFooterInSection(int)
{
    return m_footer;
}

double BoundCardViewController3::heightForFooterInSection(int)
{
    return adviceContentH() + kButtonFooterHeight;
}

void BoundCardViewController3::okButtonClick()
{
    endEditing();
    // With no handle, nothing is sent. The button check normally keeps it disabled in this case.
    if (!m_tempId)
        return;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("tempId"), *m_tempId);
    params.insert(QStringLiteral("captcha"), m_captcha->text());
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Merchant, this, QStringLiteral("wallet/authAddBankCaptcha"), params,
        [this](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrAskToSignIn(this, response))
                return;
            bindingSucceeded();
        },
        {}, [this](const auto &done) { checkUnknown(done); });
}

void BoundCardViewController3::checkUnknown(const std::function<void(bool)> &done)
{
    // The server may have taken the code and bound the card: the code is
    // spent with its handle, which is never checked a second time. A new
    // code (a binding asked for again) may be sent for at once, once the
    // cards show the card is not bound; the card number and phone stay.
    m_tempId.reset();
    m_captcha->clear();
    m_code->stopCountdown();
    if (m_checkOk)
        m_checkOk();
    readCardsAgain(done);
}

void BoundCardViewController3::btn_SendClick()
{
    QJsonObject params = getParams();
    // The same request as step 2, with the card number and phone stored by step 2.
    params.insert(QStringLiteral("bankCardNum"), m_bankCardNum);
    params.insert(QStringLiteral("bankPhone"), m_bankPhone);
    JYWNetworkingHelp::executeMoneyUrl(JYWNetworkingHelp::Server::Merchant,
        this, QStringLiteral("wallet/addBankCard"), params, [this](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrAskToSignIn(this, response))
                return;
            // The same answers as on step 2: the card bound at once this
            // time, or a new code for a new handle (the money path lets
            // through no other).
            const QJsonObject answer = response.textDictionary();
            if (bound(answer)) {
                bindingSucceeded();
                return;
            }
            const std::optional<qint64> tempId = bindingWaiting(answer);
            if (!tempId)
                return;
            // The new handle replaces any old one. Rerunning the check enables the button once a
            // code is typed, and the countdown starts for the new code.
            m_tempId = tempId;
            if (m_checkOk)
                m_checkOk();
            m_code->startCountdown();
        },
        {}, [this](const auto &done) { readCardsAgain(done); });
}

void BoundCardViewController3::btn_adviceClick()
{
    // Shows the help text with the customer-service phone held in UserDataHelp.
    AlertController::knowShowWithTarget(this, adviceMessage(UserDataHelp::getCustomerServicePhone()));
}
