/*
 * A form for setting the cash password: the new password twice and the legal person's ID card
 * number, sent to account/resetPayword. On the first-password road it carries the SMS captcha; on
 * the reset road it carries the old password, with m_fristSetPayword choosing between them. On
 * load the screen fetches the certified ID number so that a mismatch is caught before anything is
 * sent. After a success it asks the keychain about the gesture lock, then either leaves at once or
 * first advises setting a lock. Either way it pops the whole flow to a depth chosen by the same
 * flag.
 */
#include "security/SetPaymentPasswordViewController.h"

#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ParamsExtension.h"
#include "security/CashPasswordEntry.h"
#include "security/SecurityScreens.h"
#include "ui/AnswerCheck.h"
#include "ui/FormBuilder.h"
#include "ui/Metrics.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/InputManager.h"
#include "ui/LoadingOverlay.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "ui/UIBarButtonItem.h"
#include "util/ValidationHelp.h"

namespace {
// Screens left by close(): SMS-code screen and this one, or menu's
// old-password screen and this one as well.
constexpr int kSmsRoadDepth = 3;
// The reset road has one screen more than the SMS road (the menu), so one more level is popped.
constexpr int kOldPasswordRoadDepth = 4;
} // namespace

SetPaymentPasswordViewController::SetPaymentPasswordViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
}

void SetPaymentPasswordViewController::viewDidLoad()
{
    // The flag is read once here for the title, so it must be set before the view loads; close()
    // and the submit read it again each time.
    setTitle(m_fristSetPayword ? QStringLiteral("设置现金密码") : QStringLiteral("设置新密码"));
    // The fetch only fills m_IDCardNum. If the answer has not arrived when the merchant submits,
    // the check runs with no certified number and skips the comparison.
    loadCertifiedIdCard();

    m_txtPassword1 = new BaseTextField;
    m_txtPassword1->setObjectName(QStringLiteral("txt_Password1"));
    m_txtPassword1->setPlaceholderText(QStringLiteral("请输入6位数字密码"));
    m_txtPassword2 = new BaseTextField;
    m_txtPassword2->setObjectName(QStringLiteral("txt_Password2"));
    m_txtPassword2->setPlaceholderText(QStringLiteral("请再次输入密码"));
    for (QLineEdit *field : {m_txtPassword1, m_txtPassword2}) {
        field->setEchoMode(QLineEdit::Password);
        InputManager::setInputView(field, HZNNumberPad::numberPadWithDelegate(this));
        // The two password fields share one number pad and the same length cap; the ID field below
        // gets a keyboard of its own.
        FormBuilder::capField(field, kPasswordLength);
    }
    m_txtIdCard = new BaseTextField;
    m_txtIdCard->setObjectName(QStringLiteral("txt_IdCard"));
    m_txtIdCard->setPlaceholderText(QStringLiteral("请输入法人身份证号"));
    FormBuilder::capField(m_txtIdCard, kIdCardLength);

    // The order of the rows is the row index used by cellForRowAtIndexPath: 0 new password, 1
    // confirmation, 2 ID number.
    m_rows = {FormBuilder::row(QStringLiteral("新密码"), m_txtPassword1, nullptr, FormBuilder::TitleLook::Cell),
              FormBuilder::row(QStringLiteral("确认密码"), m_txtPassword2, nullptr, FormBuilder::TitleLook::Cell),
              FormBuilder::row(QStringLiteral("身份证号"), m_txtIdCard, nullptr, FormBuilder::TitleLook::Cell)};
    for (QWidget *row : std::as_const(m_rows))
        FormBuilder::keep(row);

    m_btnSubmit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("确定"));
    // The button stays off until each of the three fields has text; updateSubmitEnabled keeps that
    // rule as the merchant types.
    m_btnSubmit->setEnabled(false);
    connect(m_btnSubmit, &QPushButton::clicked, this, &SetPaymentPasswordViewController::btn_SubmitClick);
    m_footer = FormBuilder::buttonFooter(m_btnSubmit);
    FormBuilder::keep(m_footer);

    for (QLineEdit *field : {m_txtPassword1, m_txtPassword2, m_txtIdCard})
        connect(field, &QLineEdit::textChanged, this, &SetPaymentPasswordViewController::updateSubmitEnabled);
    // Return moves focus through the fields in order. On the last field it submits only when the
    // button is enabled, so an empty field never sends.
    connect(m_txtPassword1, &QLineEdit::returnPressed, m_txtPassword2, [this] { m_txtPassword2->setFocus(); });
    connect(m_txtPassword2, &QLineEdit::returnPressed, m_txtIdCard, [this] { m_txtIdCard->setFocus(); });
    connect(m_txtIdCard, &QLineEdit::returnPressed, this, [this] {
        if (m_btnSubmit->isEnabled())
            btn_SubmitClick();
    });

    // Leaving this screen always leaves the whole flow.
    auto *backItem = UIBarButtonItem::initWithImage(
        ImageExtension::imageRenderingModeAlwaysOriginalNamed(QStringLiteral("arrow_back22")), QPixmap(), this,
        [this] { close(); });
    backItem->setObjectName(QStringLiteral("backItem"));
    setLeftBarButtonItem(backItem);

    BaseTableViewController::viewDidLoad();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Palette::color(Palette::background));
    setPalette(palette);
}

void SetPaymentPasswordViewController::loadCertifiedIdCard()
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("auth/getMerchantAuthFullInfo"), getParams(),
                                              [this](const JYWResponse &response) {
                                                  // A rejected answer leaves m_IDCardNum null, which
                                                  // checkInput treats as "nothing to compare".
                                                  if (!AnswerCheck::acceptOrAskToSignIn(this, response))
                                                      return;
                                                  // Only a text is a number read: a garbled one
                                                  // (a number, null, a record) or an empty one
                                                  // certifies nothing to compare with, and the
                                                  // server checks the typed number itself.
                                                  const QJsonValue number = response.textDictionary().value(
                                                      QLatin1String("legalPersonIdCard"));
                                                  // For example, {"legalPersonIdCard": 12345} is a
                                                  // number and not a text, so it gives a null QString
                                                  // and the ID comparison is skipped. An empty text is
                                                  // also turned into null, never left as an empty
                                                  // string.
                                                  m_IDCardNum = number.isString() && !number.toString().isEmpty()
                                                                    ? number.toString()
                                                                    : QString();
                                              });
}

void SetPaymentPasswordViewController::updateSubmitEnabled()
{
    // Only emptiness is checked here; the format and the match are checked at submit by
    // checkInput.
    m_btnSubmit->setEnabled(!m_txtPassword1->text().isEmpty() && !m_txtPassword2->text().isEmpty()
                            && !m_txtIdCard->text().isEmpty());
}

// Returns the message of the first failing check in this order, or an empty string when all pass.
// For example, "12345" typed twice stops at the first check, whatever the ID field holds.
QString SetPaymentPasswordViewController::checkInput(const QString &password1, const QString &password2,
                                                     const QString &idCard, const QString &certifiedIdCard)
{
    if (!ValidationHelp::validateNumberPassword(password1))
        return QStringLiteral("密码长度必须为6位纯数字！");
    if (password1 != password2)
        return QStringLiteral("两次密码输入不一致！");
    if (!ValidationHelp::validateIdentityCard(idCard))
        return QStringLiteral("身份证号输入有误！");
    // isNull, not isEmpty: a null certified number means none was read, so a typed number that is
    // valid in form passes.
    if (!certifiedIdCard.isNull() && certifiedIdCard != idCard)
        return QStringLiteral("输入的身份证号码与已认证不一致，请重新输入！");
    return QString();
}

void SetPaymentPasswordViewController::btn_SubmitClick()
{
    // Guards against double taps while a request is in flight, and against any send after a
    // success.
    if (JYWNetworkingHelp::isPending(this) || m_succeeded)
        return; // the last tap's request is still under way, or it set the password
    // Ends editing first, so any text still being typed is in the fields before they are read.
    endEditing();
    const QString password = m_txtPassword1->text();
    const QString idCard = m_txtIdCard->text();
    const QString problem = checkInput(password, m_txtPassword2->text(), idCard, m_IDCardNum);
    if (!problem.isEmpty()) {
        LoadingOverlay::showError(problem);
        return;
    }
    QJsonObject params = getParams();
    params.insert(QStringLiteral("payword"), password);
    params.insert(QStringLiteral("identityNum"), idCard);
    // A captcha goes only on the first-password road and an old password only on the reset road;
    // an empty value is left out of the request.
    if (m_fristSetPayword) {
        if (!m_captcha.isEmpty())
            params.insert(QStringLiteral("captcha"), m_captcha);
    } else if (!m_oldPayword.isEmpty()) {
        params.insert(QStringLiteral("oldPayword"), m_oldPayword);
    }
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("account/resetPayword"), params,
                                              [this](const JYWResponse &response) {
                                                  // A rejected answer ends here and the form stays
                                                  // open for another try.
                                                  if (AnswerCheck::acceptOrAskToSignIn(this, response))
                                                      succeeded();
                                              });
}

void SetPaymentPasswordViewController::succeeded()
{
    // The password is set: nothing more is sent from here, also while the
    // keychain is asked about the gesture lock.
    m_succeeded = true;
    // m_succeeded is already set, so a tap while the keychain is being asked returns early in
    // btn_SubmitClick.
    SecurityScreens::whenGestureLockKnown(this, [this](SecurityScreens::GestureLock lock) {
        // The advice is for a merchant known to have no gesture lock; with
        // one in place (or one the keychain could not tell of) leave at once.
        if (lock != SecurityScreens::GestureLock::NotSet) {
            close();
            return;
        }
        AlertController::alertShowWithTarget(this, QString(),
                                             QStringLiteral("现金密码设置成功，建议设置安全手势提高支付安全性"),
                                             QStringLiteral("确定"), [this] { close(); });
    });
}

void SetPaymentPasswordViewController::close()
{
    // The depth follows the road this screen was reached by: 3 from the SMS-code screen, 4 through
    // the menu and the old-password screen.
    CashPasswordEntry::popToDepth(this, m_fristSetPayword ? kSmsRoadDepth : kOldPasswordRoadDepth);
}

int SetPaymentPasswordViewController::numberOfRowsInSection(int)
{
    return int(m_rows.size());
}

QWidget *SetPaymentPasswordViewController::cellForRowAtIndexPath(int, int row)
{
    // Any row outside the built rows gets no cell.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

int SetPaymentPasswordViewController::heightForRowAtIndexPath(int, int)
{
    return Metrics::formRowHeight;
}

QWidget *SetPaymentPasswordViewController::viewForFooterInSection(int)
{
    return m_footer;
}

double SetPaymentPasswordViewController::heightForFooterInSection(int)
{
    return FormBuilder::kFooterHeight;
}
