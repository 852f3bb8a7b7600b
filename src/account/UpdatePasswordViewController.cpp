/*
 * Lets the signed-in merchant change the login password. The constructor builds three password
 * rows and a submit row and parents them to the controller. The table callbacks hand these out as
 * two sections: the fields, then the button. viewDidLoad caps the fields, chains Return from field
 * to field and wires the button. btn_SubmitClick checks the input locally, then posts the old and
 * new password to account/editPassword with the page's base params. On an accepted answer it shows
 * success and leaves the page a second later.
 */
#include "account/UpdatePasswordViewController.h"

#include "account/AccountSession.h"
#include "ui/FormBuilder.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/ColorHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "util/TimeHelp.h"
#include "util/ValidationHelp.h"

#include <QJsonObject>
#include <QTimer>

namespace {
constexpr int kSubmitRowHeight = 90;
}

UpdatePasswordViewController::UpdatePasswordViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("UpdatePasswordViewController"));
    m_txtOldPassword = FormBuilder::field(QStringLiteral("txt_OldPassword"), QStringLiteral("请输入旧密码"), true);
    m_txtPassword1 = FormBuilder::field(QStringLiteral("txt_Password1"), QStringLiteral("6-20位新密码"), true);
    m_txtPassword2 = FormBuilder::field(QStringLiteral("txt_Password2"), QStringLiteral("再次输入新密码"), true);
    m_btnSubmit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("确定"));
    m_rows[0] = FormBuilder::row(QStringLiteral("旧密码"), m_txtOldPassword);
    m_rows[1] = FormBuilder::row(QStringLiteral("新密码"), m_txtPassword1);
    m_rows[2] = FormBuilder::row(QStringLiteral("确认密码"), m_txtPassword2);
    m_submitRow = FormBuilder::buttonRow(kSubmitRowHeight, {m_btnSubmit});
    // Parenting the rows here makes the controller own them from construction, so they are deleted
    // with it.
    for (QWidget *row : {m_rows[0], m_rows[1], m_rows[2], m_submitRow})
        row->setParent(this);
}

void UpdatePasswordViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("修改登录密码"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Palette::color(Palette::background));
    setPalette(palette);
    m_btnSubmit->setButtonOrangeStyle();

    // Each of the three fields is capped at AccountSession::kPasswordCap.
    for (BaseTextField *field : {m_txtOldPassword, m_txtPassword1, m_txtPassword2})
        FormBuilder::capField(field, AccountSession::kPasswordCap);
    FormBuilder::requireFields(m_btnSubmit, {m_txtOldPassword, m_txtPassword1, m_txtPassword2});
    connect(m_txtOldPassword, &QLineEdit::returnPressed, this, [this] { m_txtPassword1->setFocus(); });
    connect(m_txtPassword1, &QLineEdit::returnPressed, this, [this] { m_txtPassword2->setFocus(); });
    // Return on the last field submits only while the button is enabled, so it meets the same gate
    // as a tap.
    connect(m_txtPassword2, &QLineEdit::returnPressed, this, [this] {
        if (m_btnSubmit->isEnabled())
            btn_SubmitClick();
    });
    connect(m_btnSubmit, &QAbstractButton::clicked, this, &UpdatePasswordViewController::btn_SubmitClick);
}

int UpdatePasswordViewController::numberOfRowsInSection(int section)
{
    // Section 0 holds the three password rows and section 1 the single submit row, matching the
    // two sections the header declares.
    return section == 0 ? 3 : 1;
}

QWidget *UpdatePasswordViewController::cellForRowAtIndexPath(int section, int row)
{
    // qBound clamps the row to 0..2, so a row of 5 gets the confirm row instead of reading past
    // m_rows.
    return section == 0 ? m_rows[qBound(0, row, 2)] : m_submitRow;
}

int UpdatePasswordViewController::heightForRowAtIndexPath(int section, int row)
{
    // The submit row reports the same kSubmitRowHeight it was built with, so the table and the row
    // agree on its size.
    return section == 0 ? BaseTableViewController::heightForRowAtIndexPath(section, row) : kSubmitRowHeight;
}

void UpdatePasswordViewController::btn_SubmitClick()
{
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    // The keyboard stays: a refused check sends the merchant back to typing.
    const QString oldPassword = m_txtOldPassword->text();
    const QString newPassword = m_txtPassword1->text();
    // The checks run in this order and stop at the first failure: old format, new format, new
    // equal to old, then confirm. Two identical, well-formed passwords are refused as unchanged
    // before the confirm field is compared.
    if (!ValidationHelp::validatePassword(oldPassword)) {
        LoadingOverlay::showError(QStringLiteral("旧密码格式不正确！"));
        return;
    }
    if (!ValidationHelp::validatePassword(newPassword)) {
        LoadingOverlay::showError(QStringLiteral("新密码格式不正确！"));
        return;
    }
    if (newPassword == oldPassword) {
        LoadingOverlay::showError(QStringLiteral("新密码不能与旧密码一致！"));
        return;
    }
    if (m_txtPassword2->text() != newPassword) {
        LoadingOverlay::showError(QStringLiteral("两次密码输入不一致！"));
        return;
    }
    // getParams supplies the page's base parameters, and the two passwords are added on top of
    // them.
    QJsonObject params = getParams();
    params.insert(QStringLiteral("oldPassword"), oldPassword);
    params.insert(QStringLiteral("newPassword"), newPassword);
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("account/editPassword"), params,
                                              [this](const JYWResponse &response) {
                                                  // When acceptOrShowDes refuses the answer, it shows
                                                  // the reason and the page stays open with its input.
                                                  if (!AnswerCheck::acceptOrShowDes(response))
                                                      return;
                                                  LoadingOverlay::showSuccess(QStringLiteral("修改成功！"));
                                                  // After kLeaveDelayMs (1000 ms) the page pops only
                                                  // if it is still on top of its stack, so a page
                                                  // pushed meanwhile is not removed by this late pop.
                                                  TimeHelp::after(kLeaveDelayMs, this, [this] {
                                                      NavigationStack *stack = navigationController();
                                                      if (stack && stack->topViewController() == this)
                                                          stack->popViewControllerAnimated(true);
                                                  });
                                              });
}
