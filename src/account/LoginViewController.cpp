#include "account/LoginViewController.h"

#include "account/AccountSession.h"
#include "ui/FormBuilder.h"
#include "account/AccountScreens.h"
#include "app/CommonHelp.h"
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
constexpr int kHeaderRowHeight = 140;
constexpr int kHeaderImageSize = 80;
constexpr int kButtonsRowHeight = 110;
} // namespace

LoginViewController::LoginViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("LoginViewController"));

    headerImageView = new QLabel;
    headerImageView->setObjectName(QStringLiteral("headerImageView"));
    headerImageView->setFixedSize(kHeaderImageSize, kHeaderImageSize);
    headerImageView->setScaledContents(true);
    m_headerRow = FormBuilder::plainRow(kHeaderRowHeight);
    auto *headerLayout = new QHBoxLayout(m_headerRow);
    headerLayout->addWidget(headerImageView, 0, Qt::AlignCenter);

    txt_Telephone = FormBuilder::field(QStringLiteral("txt_Telephone"), QStringLiteral("请输入手机号"));
    txt_Telephone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    txt_Password = FormBuilder::field(QStringLiteral("txt_Password"), QStringLiteral("请输入密码"), true);
    m_phoneRow = FormBuilder::row(QStringLiteral("手机号"), txt_Telephone);
    m_passwordRow = FormBuilder::row(QStringLiteral("密码"), txt_Password);

    btn_Login = FormBuilder::submitButton(QStringLiteral("btn_Login"), QStringLiteral("登录"));
    btn_FotgetPassword = new StatefulButton(QStringLiteral("忘记密码？"));
    btn_FotgetPassword->setObjectName(QStringLiteral("btn_FotgetPassword"));
    btn_FotgetPassword->setFlat(true);
    m_buttonsRow = FormBuilder::buttonRow(kButtonsRowHeight, {btn_Login, btn_FotgetPassword});
    static_cast<QVBoxLayout *>(m_buttonsRow->layout())->setAlignment(btn_FotgetPassword, Qt::AlignRight);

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
    footerView()->show();
    FormBuilder::placeFooter(m_footerView);
    btn_Login->setButtonOrangeStyle();
    btn_FotgetPassword->setTitleColor(Palette::color(Palette::blue), StatefulButton::State::Normal);
    FormBuilder::capField(txt_Telephone, AccountSession::kPhoneCap);
    FormBuilder::capField(txt_Password, AccountSession::kPasswordCap);
    connect(txt_Telephone, &QLineEdit::returnPressed, txt_Password, [this] { txt_Password->setFocus(); });
    connect(txt_Password, &QLineEdit::returnPressed, this, [this] {
        if (btn_Login->isEnabled())
            btn_LoginClick();
    });
    connect(btn_Login, &QAbstractButton::clicked, this, &LoginViewController::btn_LoginClick);
    connect(btn_FotgetPassword, &QAbstractButton::clicked, this, &LoginViewController::btn_ForgetPasswordClick);
}

void LoginViewController::setupEvent()
{
    FormBuilder::requireFields(btn_Login, {txt_Telephone, txt_Password});
}

void LoginViewController::setupData()
{
    txt_Telephone->setText(UserDataHelp::getUserPhone());
    // The kept merchant's picture, round; the face stays when there is none.
    ImageViewExtension::setCircleImageWithUrlString(headerImageView, UserDataHelp::getMerchantImageUrl(),
                                                    QStringLiteral("face100"), 0, Qt::transparent);
}

QWidget *LoginViewController::footerView()
{
    if (!m_footerView)
        m_footerView = FormBuilder::smallFooter(this, QStringLiteral("btn_Register"), QStringLiteral("免费注册"),
                                           [this] { btn_RegisterClick(); });
    return m_footerView;
}

void LoginViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    FormBuilder::placeFooter(m_footerView);
}

int LoginViewController::numberOfRowsInSection(int section)
{
    return section == 1 ? 2 : 1;
}

QWidget *LoginViewController::cellForRowAtIndexPath(int section, int row)
{
    if (section == 0)
        return m_headerRow;
    if (section == 1)
        return row == 0 ? m_phoneRow : m_passwordRow;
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
    return 0.01;
}

void LoginViewController::btn_LoginClick()
{
    endEditing();
    const QString phone = txt_Telephone->text();
    const QString password = txt_Password->text();
    if (!ValidationHelp::isTelNumber(phone)) {
        LoadingOverlay::showError(QStringLiteral("手机号格式不正确！"));
        return;
    }
    if (!ValidationHelp::validatePassword(password)) {
        LoadingOverlay::showError(QStringLiteral("密码格式不正确！"));
        return;
    }
    AccountSession::signIn(this, phone, password,
                        [] { CommonHelp::restoreRootViewController(CommonHelp::showCurrentController()); });
}

void LoginViewController::btn_ForgetPasswordClick()
{
    CommonHelp::pushRegistered(this, AccountScreens::storyboard, AccountScreens::findPassword01);
}

void LoginViewController::btn_RegisterClick()
{
    NavigationStack *stack = navigationController();
    if (!stack)
        return;
    if (stack->viewControllers().size() == 1) {
        CommonHelp::pushRegistered(this, AccountScreens::storyboard, AccountScreens::registration);
    } else {
        // Opened from registration: go back there instead of stacking another.
        stack->popViewControllerAnimated(true);
    }
}
