/*
 * Builds the registration screen as a two-section table: phone, SMS-code, password and invitation
 * rows, then a row with the agreement toggle, the protocol link and the register button, plus a
 * sign-in footer. The SmsCodeRow provides the code field and send button, and sends go through
 * AccountSession::sendCaptcha with the register-captcha path. A register tap checks the fields and
 * the agreement locally, then posts to account/register. After a success message and
 * kSignInDelayMs it signs in with the same phone and password, and only a saved session swaps the
 * root for a tab bar opened at index 1.
 */
#include "account/RegisterViewController.h"

#include "account/AccountSession.h"
#include "ui/FormBuilder.h"
#include "account/AccountScreens.h"
#include "app/CommonHelp.h"
#include "app/TabBarController.h"
#include "controls/SmsCodeRow.h"
#include "net/JYWNetworkingHelp.h"
#include "net/UserDataHelp.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "app/WebPage.h"
#include "util/TimeHelp.h"
#include "util/ValidationHelp.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Height of the section-1 actions row, used both to build it and to size its cell.
constexpr int kActionsRowHeight = 120;
constexpr int kCheckSize = 16;
// Clear room at the picture's right: the gap between the ring and its text.
constexpr int kCheckGap = 5;

// The check box: an empty ring, or a filled orange disc with a tick.
QPixmap checkImage(bool selected)
{
    // The picture is kCheckGap wider than it is tall, so with 16 and 5 it is 21 by 16. The extra
    // room lies to the right of the ring, inside the image.
    return ImageExtension::drawnPicture(QSize(kCheckSize + kCheckGap, kCheckSize), [&](QPainter &p) {
        // The ring is inset by 1 on each side, a 14-wide box from 1 to 15, so a 1-wide pen stays
        // inside the 16 by 16 area.
        const QRectF box(1, 1, kCheckSize - 2, kCheckSize - 2);
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(Palette::color(Palette::orange));
            p.drawEllipse(box);
            QPen tick(Palette::color(Palette::white), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(tick);
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({QPointF(4.5, 8.2), QPointF(7, 10.8), QPointF(11.5, 5.5)}));
        } else {
            p.setPen(QPen(Palette::color(Palette::textLight), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(box);
        }
    });
}
} // namespace

RegisterViewController::RegisterViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("RegisterViewController"));

    m_txtTelephone = FormBuilder::field(QStringLiteral("txt_Telephone"), QStringLiteral("请输入手机号"));
    m_smsCode = new SmsCodeRow(this);
    m_txtVerificationCode = m_smsCode->field();
    m_txtPassword = FormBuilder::field(QStringLiteral("txt_Password"), QStringLiteral("6-20位密码"), true);
    m_txtShareCode = FormBuilder::field(QStringLiteral("txt_ShareCode"), QStringLiteral("邀请人手机号(选填)"));
    m_btnSend = m_smsCode->sendButton();
    m_fieldRows = {
        FormBuilder::row(QStringLiteral("手机号"), m_txtTelephone),
        FormBuilder::row(QStringLiteral("验证码"), m_txtVerificationCode, m_btnSend),
        FormBuilder::row(QStringLiteral("密码"), m_txtPassword),
        FormBuilder::row(QStringLiteral("邀请码"), m_txtShareCode),
    };

    m_btnAgree = new NoHighlitedButton(QStringLiteral("我已阅读并同意"));
    m_btnAgree->setObjectName(QStringLiteral("btn_Agree"));
    // One image for Normal and one for Selected lets the button's selected state alone decide
    // which check shows. btn_AgreeClick flips that state.
    m_btnAgree->setImage(checkImage(false), StatefulButton::State::Normal);
    m_btnAgree->setImage(checkImage(true), StatefulButton::State::Selected);
    m_btnProtocol = new NoHighlitedButton(QStringLiteral("《澄禾服务协议》"));
    m_btnProtocol->setObjectName(QStringLiteral("btn_Protocol"));
    // With no margins and no spacing, the agreement text and the protocol link read as one phrase.
    // The stretch keeps both buttons at the left.
    auto *agreement = new QWidget;
    auto *agreementLayout = new QHBoxLayout(agreement);
    agreementLayout->setContentsMargins(0, 0, 0, 0);
    agreementLayout->setSpacing(0);
    agreementLayout->addWidget(m_btnAgree);
    agreementLayout->addWidget(m_btnProtocol);
    agreementLayout->addStretch();

    m_btnRegister = FormBuilder::submitButton(QStringLiteral("btn_Register"), QStringLiteral("注册"));
    m_actionsRow = FormBuilder::buttonRow(kActionsRowHeight, {agreement, m_btnRegister});

    // The field rows and the actions row are parented to the screen so they live with it until the
    // table takes them.
    for (QWidget *row : std::as_const(m_fieldRows))
        row->setParent(this);
    m_actionsRow->setParent(this);
}

void RegisterViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setupNav();
    setupUI();
    setupEvent();
}

void RegisterViewController::setupNav()
{
    setTitle(QStringLiteral("注册"));
}

void RegisterViewController::setupUI()
{
    // footerView() builds the footer on first use, and it is placed now so it has a position
    // before any resize.
    footerView()->show();
    FormBuilder::placeFooter(m_footerView);
    m_btnRegister->setButtonOrangeStyle();
    m_btnAgree->setTitleColor(Palette::color(Palette::textMiddle), StatefulButton::State::Normal);
    m_btnProtocol->setTitleColor(Palette::color(Palette::blue), StatefulButton::State::Normal);

    FormBuilder::capField(m_txtTelephone, AccountSession::kPhoneCap);
    // The invitation field is capped at the phone length, because btn_RegisterClick checks a
    // filled invitation as a phone number.
    FormBuilder::capField(m_txtShareCode, AccountSession::kPhoneCap);
    FormBuilder::capField(m_txtPassword, AccountSession::kPasswordCap);

    connect(m_txtTelephone, &QLineEdit::returnPressed, this, [this] { m_txtVerificationCode->setFocus(); });
    connect(m_txtVerificationCode, &QLineEdit::returnPressed, this, [this] { m_txtPassword->setFocus(); });
    connect(m_txtPassword, &QLineEdit::returnPressed, this, [this] { m_txtShareCode->setFocus(); });
    // Return walks phone, code, password and invitation in order. The last step submits only when
    // the button is enabled.
    connect(m_txtShareCode, &QLineEdit::returnPressed, this, [this] {
        if (m_btnRegister->isEnabled())
            btn_RegisterClick();
    });
    connect(m_smsCode, &SmsCodeRow::sendRequested, this, &RegisterViewController::btn_SendClick);
    connect(m_btnRegister, &QAbstractButton::clicked, this, &RegisterViewController::btn_RegisterClick);
    connect(m_btnAgree, &QAbstractButton::clicked, this, &RegisterViewController::btn_AgreeClick);
    connect(m_btnProtocol, &QAbstractButton::clicked, this, &RegisterViewController::btn_ProtocolClick);
}

void RegisterViewController::setupEvent()
{
    // The invitation code is optional and does not count.
    FormBuilder::requireFields(m_btnRegister, {m_txtTelephone, m_txtVerificationCode, m_txtPassword});
}

QWidget *RegisterViewController::footerView()
{
    if (!m_footerView)
        m_footerView = FormBuilder::smallFooter(this, QStringLiteral("btn_Login"), QStringLiteral("登录"),
                                           [this] { btn_LoginClick(); });
    return m_footerView;
}

void RegisterViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    FormBuilder::placeFooter(m_footerView);
}

int RegisterViewController::numberOfRowsInSection(int section)
{
    // The row count follows m_fieldRows, four rows as built in the constructor.
    return section == 0 ? int(m_fieldRows.size()) : 1;
}

QWidget *RegisterViewController::cellForRowAtIndexPath(int section, int row)
{
    return section == 0 ? m_fieldRows.value(row) : m_actionsRow;
}

int RegisterViewController::heightForRowAtIndexPath(int section, int row)
{
    return section == 0 ? BaseTableViewController::heightForRowAtIndexPath(section, row) : kActionsRowHeight;
}

double RegisterViewController::heightForHeaderInSection(int section)
{
    // Section 0 gets a header of 30, and the actions section keeps the base header height.
    return section == 0 ? 30 : BaseTableViewController::heightForHeaderInSection(section);
}

void RegisterViewController::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    // A countdown left running would keep the button locked when the
    // merchant comes back to ask for another code.
    m_smsCode->stopCountdown();
}

void RegisterViewController::btn_SendClick()
{
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    endEditing();
    AccountSession::sendCaptcha(this, QStringLiteral("account/getRegisterCaptcha"), m_txtTelephone, m_smsCode);
}

void RegisterViewController::btn_RegisterClick()
{
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    endEditing();
    const QString phone = m_txtTelephone->text();
    const QString shareCode = m_txtShareCode->text();
    const QString password = m_txtPassword->text();
    const QString captcha = m_txtVerificationCode->text();
    // Checks run in order: phone, password, invitation, agreement. The first failure shows its
    // message and stops. For example, a bad phone with an unticked agreement shows only the phone
    // message.
    if (!ValidationHelp::isTelNumber(phone)) {
        LoadingOverlay::showError(QStringLiteral("手机号格式不正确！"));
        return;
    }
    if (!ValidationHelp::validatePassword(password)) {
        LoadingOverlay::showError(QStringLiteral("密码格式不正确！"));
        return;
    }
    // An empty invitation passes. A filled one must pass the phone-number check.
    if (!shareCode.isEmpty() && !ValidationHelp::isTelNumber(shareCode)) {
        LoadingOverlay::showError(QStringLiteral("邀请码格式不正确！"));
        return;
    }
    if (!m_btnAgree->isSelected()) {
        LoadingOverlay::showError(QStringLiteral("请先阅读并同意用户注册协议！"));
        return;
    }
    const QJsonObject params{{QStringLiteral("phone"), phone},
                             {QStringLiteral("password"), password},
                             {QStringLiteral("captcha"), captcha}};
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("account/register"), params, [this, phone, password](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            LoadingOverlay::showSuccess(QStringLiteral("注册成功！"));
            // signIn runs kSignInDelayMs after the success message, with this screen given as the
            // timer's context.
            TimeHelp::after(kSignInDelayMs, this, [this, phone, password] { signIn(phone, password); });
        });
}

void RegisterViewController::signIn(const QString &phone, const QString &password)
{
    // The tab bar goes in only over a session that was really saved; short
    // of that the merchant stays here and can sign in by hand.
    AccountSession::signIn(this, phone, password, [] {
        // Unlike the sign-in screen, which uses showCurrentController, registration builds a new
        // tab bar and opens it at index 1.
        auto *tabBar = new TabBarController;
        tabBar->setSelectedIndex(1);
        CommonHelp::restoreRootViewController(tabBar);
    });
}

void RegisterViewController::btn_AgreeClick()
{
    // Flipping the selected state swaps between the filled and empty check images set in the
    // constructor. btn_RegisterClick reads this state before sending.
    m_btnAgree->setSelected(!m_btnAgree->isSelected());
}

void RegisterViewController::btn_ProtocolClick()
{
    WebPage::open(this, QStringLiteral("澄禾服务协议"), QStringLiteral("agreement.html"));
}

void RegisterViewController::btn_LoginClick()
{
    NavigationStack *stack = navigationController();
    if (!stack)
        return;
    // This mirrors the sign-in screen's register tap. As the root, sign-in is pushed on top;
    // otherwise the screen below is popped back to.
    if (stack->viewControllers().size() == 1) {
        CommonHelp::pushRegistered(this, AppScreenNames::kLoginOrRegisterStoryboard, AppScreenNames::kLoginVC);
    } else {
        stack->popViewControllerAnimated(true);
    }
}

Countdown *RegisterViewController::timer() const
{
    // Forwards to the SmsCodeRow, which owns the countdown.
    return m_smsCode->countdown();
}
