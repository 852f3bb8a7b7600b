/*
 * Edits one profile field: the opener sets the name and value before the screen loads, and
 * viewDidLoad copies them into the label, title and field and wires the submit button. Submit
 * picks the endpoint by name and sends the text. When the server accepts it, the merchant info is
 * fetched again and stored, then the editor pops if it is still on top. The two table sections are
 * the field row and the submit row, both built once in the constructor.
 */
#include "merchant/me/PersonalInputViewController.h"

#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "net/UserDataHelp.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/BaseTextField.h"
#include "ui/ColorHelp.h"
#include "ui/FormBuilder.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "util/ValidationHelp.h"

#include <QHBoxLayout>

namespace {
constexpr int kRowMargin = 15;
constexpr int kTitleWidth = 70;
constexpr int kSubmitRowHeight = 90;
// setName must be given exactly one of these texts; with any other name, submit returns without
// sending.
const QString kNickName = QStringLiteral("昵称");
const QString kEmail = QStringLiteral("邮箱");
} // namespace

PersonalInputViewController::PersonalInputViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("PersonalInputViewController"));
    m_fieldRow = FormBuilder::keep(new QWidget(this));
    m_fieldRow->setObjectName(QStringLiteral("valueRow"));
    auto *layout = new QHBoxLayout(m_fieldRow);
    layout->setContentsMargins(kRowMargin, 0, kRowMargin, 0);
    layout->setSpacing(10);
    m_nameLabel = new BaseDarkLabel(m_fieldRow);
    m_nameLabel->setObjectName(QStringLiteral("lbl_Name"));
    m_nameLabel->setFixedWidth(kTitleWidth);
    layout->addWidget(m_nameLabel);
    m_field = FormBuilder::field(QStringLiteral("txt_Value"), QString());
    layout->addWidget(m_field, 1);
    m_submit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("确定"));
    m_submitRow = FormBuilder::buttonRow(kSubmitRowHeight, {m_submit});
    m_submitRow->setParent(this);
    m_fieldRow->hide();
    m_submitRow->hide();
}

void PersonalInputViewController::viewDidLoad()
{
    // setupData
    m_field->setPlaceholderText(QStringLiteral("请输入%1").arg(m_name));
    if (!m_name.isEmpty()) {
        m_nameLabel->setText(m_name);
        setTitle(m_name);
    }
    if (!m_value.isEmpty())
        m_field->setText(m_value);
    // setupUI
    m_submit->setButtonOrangeStyle();
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::Text, Palette::color(Palette::textMiddle));
    m_field->setPalette(palette);
    // setupEvent
    if (m_name == kNickName)
        FormBuilder::capField(m_field, kNameCap);
    // The current value may be sent again as it is; an empty field may not.
    FormBuilder::requireFields(m_submit, {m_field});
    // Return submits only while the button is enabled, so pressing Return in an empty field does
    // nothing.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_submit->isEnabled())
            btn_SubmitClick();
    });
    connect(m_submit, &QAbstractButton::clicked, this, &PersonalInputViewController::btn_SubmitClick);
    BaseTableViewController::viewDidLoad();
}

QWidget *PersonalInputViewController::cellForRowAtIndexPath(int section, int)
{
    // Every section other than 0 gets the submit row.
    return section == 0 ? m_fieldRow : m_submitRow;
}

int PersonalInputViewController::heightForRowAtIndexPath(int section, int row)
{
    // The field row keeps the base class's default height.
    return section == 0 ? BaseTableViewController::heightForRowAtIndexPath(section, row) : kSubmitRowHeight;
}

void PersonalInputViewController::btn_SubmitClick()
{
    const QString text = m_field->text();
    QJsonObject params = getParams();
    QString path;
    if (m_name == kNickName) {
        params.insert(QStringLiteral("merchantName"), text);
        path = QStringLiteral("merchant/editMerchantName");
    } else if (m_name == kEmail) {
        // The address is checked on the device; a bad format shows an error and sends nothing.
        if (!ValidationHelp::validateEmail(text)) {
            LoadingOverlay::showError(QStringLiteral("邮箱格式不正确！"));
            return;
        }
        params.insert(QStringLiteral("email"), text);
        path = QStringLiteral("user/editEmail");
    } else {
        // An editor opened for a field it does not know sends nothing.
        return;
    }
    // Both fields share this answer path; only an accepted answer goes on to the refresh.
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, path, params, [this](const JYWResponse &response) {
        if (AnswerCheck::acceptOrShowDes(response))
            refreshMerchantInfoAndLeave();
    });
}

void PersonalInputViewController::refreshMerchantInfoAndLeave()
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("merchant/getMerchantInfo"), getParams(),
                                              [this](const JYWResponse &response) {
                                                  // A rejected refresh shows its description and
                                                  // leaves the editor open, even though the edit
                                                  // itself was accepted.
                                                  if (!AnswerCheck::acceptOrShowDes(response))
                                                      return;
                                                  UserDataHelp::updateUserInfo(response);
                                                  LoadingOverlay::showSuccess(QStringLiteral("修改成功！"));
                                                  NavigationStack *stack = navigationController();
                                                  // The editor pops only if it is still on top, so
                                                  // nothing else is popped when the merchant has
                                                  // already gone back or opened another screen.
                                                  if (stack && stack->topViewController() == this)
                                                      stack->popViewControllerAnimated(true);
                                              });
}
