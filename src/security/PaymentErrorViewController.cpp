/*
 * Shows the server's reason why the cash password cannot be changed now, as one centred row with a
 * "确定" button in the footer. The reason may be set before or after the view loads: it is kept in
 * m_errorDes and put on the label once the label exists. Leaving the page, by the button or by
 * back(), either steps back one screen or, with the try limit set, pops to the depth of the screen
 * that opened the menu.
 */
#include "security/PaymentErrorViewController.h"

#include "net/JYWResponse.h"
#include "security/CashPasswordEntry.h"
#include "ui/FormBuilder.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/NavigationStack.h"

#include <QVBoxLayout>

namespace {
constexpr int kErrorRowHeight = 100;
constexpr int kMargin = 15;
// Opener, menu, old-password screen, this page: three screens go.
constexpr int kLimitDepth = 4;
} // namespace

PaymentErrorViewController::PaymentErrorViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
}

void PaymentErrorViewController::setErrorDes(const QString &errorDes)
{
    // A server text: kept to the length any server text is shown at.
    m_errorDes = JYWResponse::shownText(errorDes);
    // The label exists only after viewDidLoad; before that, the text waits in m_errorDes and is
    // handed to the label when it is built.
    if (m_lblError)
        m_lblError->setText(m_errorDes);
}

void PaymentErrorViewController::viewDidLoad()
{
    setTitle(QStringLiteral("重置现金密码"));

    m_errorCell = new QWidget;
    FormBuilder::keep(m_errorCell);
    auto *layout = new QVBoxLayout(m_errorCell);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_lblError = new BaseLabel(m_errorDes, m_errorCell);
    m_lblError->setObjectName(QStringLiteral("lbl_Error"));
    // Plain text, so any markup in the server's words is shown as typed and not rendered.
    m_lblError->setTextFormat(Qt::PlainText);
    m_lblError->setWordWrap(true);
    m_lblError->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_lblError);

    m_btnSubmit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("确定"));
    connect(m_btnSubmit, &QPushButton::clicked, this, &PaymentErrorViewController::btn_SubmitClick);
    m_footer = FormBuilder::buttonFooter(m_btnSubmit);
    FormBuilder::keep(m_footer);

    // The flag is read here only once, so it must be set before the view loads for the left item
    // to appear; back() reads the flag on every call.
    if (m_originPaymentPasswordErrorLimit)
        setupEditLeftItem();
    BaseTableViewController::viewDidLoad();
}

void PaymentErrorViewController::back()
{
    if (m_originPaymentPasswordErrorLimit) {
        CashPasswordEntry::popToDepth(this, kLimitDepth);
        return;
    }
    if (NavigationStack *stack = navigationController())
        stack->popViewControllerAnimated(true);
}

void PaymentErrorViewController::btn_SubmitClick()
{
    // With the tries used up, stepping back one screen would land on the
    // old-password screen that can no longer be used: leave the flow instead.
    back();
}

int PaymentErrorViewController::numberOfRowsInSection(int)
{
    return 1;
}

QWidget *PaymentErrorViewController::cellForRowAtIndexPath(int, int)
{
    return m_errorCell;
}

int PaymentErrorViewController::heightForRowAtIndexPath(int, int)
{
    return kErrorRowHeight;
}

double PaymentErrorViewController::heightForHeaderInSection(int)
{
    // Near zero, so no visible header sits above the error row.
    return 0.001;
}

QWidget *PaymentErrorViewController::viewForFooterInSection(int)
{
    return m_footer;
}

double PaymentErrorViewController::heightForFooterInSection(int)
{
    return FormBuilder::kFooterHeight;
}
