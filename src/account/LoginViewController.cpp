/*
 * Builds the sign-in screen as a three-section table: a centred round merchant picture, phone and
 * password rows, and a row with the sign-in and forgot-password buttons. A small register footer
 * is placed again on each resize. viewDidLoad runs setupNav, setupUI, setupEvent and setupData in
 * that order, and setupData fills the phone and picture from the kept user data. A sign-in tap
 * checks the phone and password locally, then hands off to AccountSession::signIn, whose callback
 * replaces the root with the controller CommonHelp picks.
 */
#include "account/LoginViewController.h"

#include "account/AccountSession.h"
#include "ui/FormBuilder.h"
#include "account/AccountScreens.h"
#include "app/CommonHelp.h"
#include "net/JYWNetworkingHelp.h"
#include "net/UserDataHelp.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/ColorHelp.h"
#include "ui/ImageViewExtension.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "util/ValidationHelp.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// Fixed heights for sections 0 and 2. Section 1 uses the base row height.
constexpr int kHeaderRowHeight = 140;
constexpr int kHeaderImageSize = 80;
constexpr int kButtonsRowHeight = 110;
} // namespace

LoginViewController::LoginViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("LoginViewController"));

    m_headerImageView = new QLabel;
    m_headerImageView->setObjectName(QStringLiteral("headerImageView"));
    m_headerImageView->setFixedSize(kHeaderImageSize, kHeaderImageSize);
    m_headerImageView->setScaledContents(true);
    m_headerRow = FormBuilder::plainRow(kHeaderRowHeight);
    auto *headerLayout = new QHBoxLayout(m_headerRow);
    headerLayout->addWidget(m_headerImageView, 0, Qt::AlignCenter);

    m_txtTelephone = FormBuilder::field(QStringLiteral("txt_Telephone"), QStringLiteral("请输入手机号"));
    // Asks the on-screen keyboard for dialable characters. This is only a hint to the input method
    // and does not filter typed text.
    m_txtTelephone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_txtPassword = FormBuilder::field(QStringLiteral("txt_Password"), QStringLiteral("请输入密码"), true);
    m_phoneRow = FormBuilder::row(QStringLiteral("手机号"), m_txtTelephone);
    m_passwordRow = FormBuilder::row(QStringLiteral("密码"), m_txtPassword);

    m_btnLogin = FormBuilder::submitButton(QStringLiteral("btn_Login"), QStringLiteral("登录"));
    m_btnFotgetPassword = new StatefulButton(QStringLiteral("忘记密码？"));
    m_btnFotgetPassword->setObjectName(QStringLiteral("btn_FotgetPassword"));
    m_btnFotgetPassword->setFlat(true);
    m_buttonsRow = FormBuilder::buttonRow(kButtonsRowHeight, {m_btnLogin, m_btnFotgetPassword});
    // The cast relies on buttonRow giving the row a QVBoxLayout. It right-aligns the
    // forgot-password link inside that layout.
    static_cast<QVBoxLayout *>(m_buttonsRow->layout())->setAlignment(m_btnFotgetPassword, Qt::AlignRight);

    // The rows belong to the screen until the table takes them.
    for (QWidget *row : {m_headerRow, m_phoneRow, m_passwordRow, m_buttonsRow})
        row->setParent(this);
}

void LoginViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setupNav();
    setupUI();
    setupEvent();
    setupData();
}

void LoginViewController::setupNav()
{
    setTitle(QStringLiteral("登录"));
}

void LoginViewController::setupUI()
{
    // footerView() builds the footer on first call. It is placed at once so it has a position
    // before any resize event arrives.
    footerView()->show();
    FormBuilder::placeFooter(m_footerView);
    m_btnLogin->setButtonOrangeStyle();
    m_btnFotgetPassword->setTitleColor(Palette::color(Palette::blue), StatefulButton::State::Normal);
    FormBuilder::capField(m_txtTelephone, AccountSession::kPhoneCap);
    FormBuilder::capField(m_txtPassword, AccountSession::kPasswordCap);
    // Return in the phone field moves to the password field. Return in the password field signs in
    // only when the button is enabled, matching what a tap allows.
    connect(m_txtTelephone, &QLineEdit::returnPressed, m_txtPassword, [this] { m_txtPassword->setFocus(); });
    connect(m_txtPassword, &QLineEdit::returnPressed, this, [this] {
        if (m_btnLogin->isEnabled())
            btn_LoginClick();
    });
    connect(m_btnLogin, &QAbstractButton::clicked, this, &LoginViewController::btn_LoginClick);
    connect(m_btnFotgetPassword, &QAbstractButton::clicked, this, &LoginViewController::btn_ForgetPasswordClick);
}

void LoginViewController::setupEvent()
{
    FormBuilder::requireFields(m_btnLogin, {m_txtTelephone, m_txtPassword});
}

void LoginViewController::setupData()
{
    m_txtTelephone->setText(UserDataHelp::getUserPhone());
    // The kept merchant's picture, round; the face stays when there is none.
    ImageViewExtension::setCircleImageWithUrlString(m_headerImageView, UserDataHelp::getMerchantImageUrl(),
                                                    QStringLiteral("face100"), 0, Qt::transparent);
}

QWidget *LoginViewController::footerView()
{
    // The footer is built lazily and held in a QPointer. If the widget is deleted, the next call
    // builds a new one instead of returning a dangling pointer.
    if (!m_footerView)
        m_footerView = FormBuilder::smallFooter(this, QStringLiteral("btn_Register"), QStringLiteral("免费注册"),
                                           [this] { btn_RegisterClick(); });
    return m_footerView;
}

void LoginViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    // Placed again on every resize so the footer follows the new size of the screen.
    FormBuilder::placeFooter(m_footerView);
}

int LoginViewController::numberOfRowsInSection(int section)
{
    // Sections 0 and 2 hold one row each, and section 1 holds the phone and password rows.
    return section == 1 ? 2 : 1;
}

QWidget *LoginViewController::cellForRowAtIndexPath(int section, int row)
{
    if (section == 0)
        return m_headerRow;
    if (section == 1)
        return row == 0 ? m_phoneRow : m_passwordRow;
    // Any section after 1 returns the buttons row.
    return m_buttonsRow;
}

int LoginViewController::heightForRowAtIndexPath(int section, int row)
{
    if (section == 0)
        return kHeaderRowHeight;
    if (section == 2)
        return kButtonsRowHeight;
    return BaseTableViewController::heightForRowAtIndexPath(section, row);
}

double LoginViewController::heightForHeaderInSection(int)
{
    // Every section header is near zero, so the sections sit almost flush.
    return 0.01;
}

void LoginViewController::btn_LoginClick()
{
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    endEditing();
    const QString phone = m_txtTelephone->text();
    const QString password = m_txtPassword->text();
    // A malformed phone or password stops here with a message, so only a well-formed pair reaches
    // the server.
    if (!ValidationHelp::isTelNumber(phone)) {
        LoadingOverlay::showError(QStringLiteral("手机号格式不正确！"));
        return;
    }
    if (!ValidationHelp::validatePassword(password)) {
        LoadingOverlay::showError(QStringLiteral("密码格式不正确！"));
        return;
    }
    // On a saved session the root becomes the controller showCurrentController returns. Any
    // failure leaves this screen in place with the reason shown by signIn.
    AccountSession::signIn(this, phone, password,
                        [] { CommonHelp::restoreRootViewController(CommonHelp::showCurrentController()); });
}

void LoginViewController::btn_ForgetPasswordClick()
{
    CommonHelp::pushRegistered(this, AppScreenNames::kLoginOrRegisterStoryboard, AccountScreens::kFindPassword01VC);
}

void LoginViewController::btn_RegisterClick()
{
    NavigationStack *stack = navigationController();
    if (!stack)
        return;
    // With only this screen in the stack it is the root, so registration is pushed on top.
    // Otherwise the screen below is reused instead of stacking a new one.
    if (stack->viewControllers().size() == 1) {
        CommonHelp::pushRegistered(this, AppScreenNames::kLoginOrRegisterStoryboard, AppScreenNames::kRegisterVC);
    } else {
        // Opened from registration: go back there instead of stacking another.
        stack->popViewControllerAnimated(true);
    }
}
