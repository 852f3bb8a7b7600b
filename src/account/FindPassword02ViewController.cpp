/*
 * Builds the second recovery step as a two-section table: two password rows, then a confirm button
 * row. The phone and captcha set by the first step are not shown; they are sent with the new
 * password to account/resetPassword. After a success message the screen waits kLeaveDelayMs and
 * then pops its stack to the root, so the whole recovery flow closes at once.
 */
#include "account/FindPassword02ViewController.h"

#include "account/AccountSession.h"
#include "ui/FormBuilder.h"
#include "net/JYWNetworkingHelp.h"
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
// Height of the confirm row, used both to build it and to size its cell.
constexpr int kSubmitRowHeight = 90;
}

FindPassword02ViewController::FindPassword02ViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("FindPassword02ViewController"));
    m_txtPassword1 = FormBuilder::field(QStringLiteral("txt_Password1"), QStringLiteral("6-20位新密码"), true);
    m_txtPassword2 = FormBuilder::field(QStringLiteral("txt_Password2"), QStringLiteral("再次输入新密码"), true);
    m_btnSubmit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("确定"));
    m_rows[0] = FormBuilder::row(QStringLiteral("新密码"), m_txtPassword1);
    m_rows[1] = FormBuilder::row(QStringLiteral("确认密码"), m_txtPassword2);
    m_submitRow = FormBuilder::buttonRow(kSubmitRowHeight, {m_btnSubmit});
    for (QWidget *row : {m_rows[0], m_rows[1], m_submitRow})
        row->setParent(this);
}

void FindPassword02ViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("设置新密码"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Palette::color(Palette::background));
    setPalette(palette);
    m_btnSubmit->setButtonOrangeStyle();

    FormBuilder::capField(m_txtPassword1, AccountSession::kPasswordCap);
    FormBuilder::capField(m_txtPassword2, AccountSession::kPasswordCap);
    connect(m_txtPassword1, &QLineEdit::returnPressed, this, [this] { m_txtPassword2->setFocus(); });
    connect(m_txtPassword2, &QLineEdit::returnPressed, this, [this] {
        if (m_btnSubmit->isEnabled())
            btn_SubmitClick();
    });
    FormBuilder::requireFields(m_btnSubmit, {m_txtPassword1, m_txtPassword2});
    connect(m_btnSubmit, &QAbstractButton::clicked, this, &FindPassword02ViewController::btn_SubmitClick);
}

int FindPassword02ViewController::numberOfRowsInSection(int section)
{
    return section == 0 ? 2 : 1;
}

QWidget *FindPassword02ViewController::cellForRowAtIndexPath(int section, int row)
{
    // Any row other than 0 in section 0 maps to the second password row, so m_rows is never
    // indexed past its two entries.
    return section == 0 ? m_rows[row == 0 ? 0 : 1] : m_submitRow;
}

int FindPassword02ViewController::heightForRowAtIndexPath(int section, int row)
{
    return section == 0 ? BaseTableViewController::heightForRowAtIndexPath(section, row) : kSubmitRowHeight;
}

double FindPassword02ViewController::heightForHeaderInSection(int section)
{
    return section == 0 ? 30 : BaseTableViewController::heightForHeaderInSection(section);
}

void FindPassword02ViewController::btn_SubmitClick()
{
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    endEditing();
    const QString password = m_txtPassword1->text();
    // The format is checked before the match. For example, a well-formed first entry with a
    // different second one gives only the mismatch message.
    if (!ValidationHelp::validatePassword(password)) {
        LoadingOverlay::showError(QStringLiteral("密码格式不正确！"));
        return;
    }
    if (m_txtPassword2->text() != password) {
        LoadingOverlay::showError(QStringLiteral("两次密码输入不一致！"));
        return;
    }
    // m_phone and m_captcha hold whatever setPhone and setCaptcha stored. If they were never
    // called, both go as empty strings.
    const QJsonObject params{{QStringLiteral("phone"), m_phone},
                             {QStringLiteral("password"), password},
                             {QStringLiteral("captcha"), m_captcha}};
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("account/resetPassword"), params,
                                              [this](const JYWResponse &response) {
                                                  if (!AnswerCheck::acceptOrShowDes(response))
                                                      return;
                                                  LoadingOverlay::showSuccess(QStringLiteral("修改成功！"));
                                                  // The delay leaves the success message in view.
                                                  // navigationController() is read only when the delay
                                                  // ends, and nothing happens if the screen is no
                                                  // longer in a stack.
                                                  TimeHelp::after(kLeaveDelayMs, this, [this] {
                                                      if (NavigationStack *stack = navigationController())
                                                          stack->popToRootViewControllerAnimated(true);
                                                  });
                                              });
}
