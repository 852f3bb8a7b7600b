/*
 * Builds the success page on the shared result layout: the "pass22" picture, a green line and a
 * green button. The line depends on the bill given through setBillModel. viewDidLoad reads that
 * bill once, so it must be set before the view loads.
 */
#include "credit/repayment/PaymentSuccessfulViewController.h"

#include "ui/BaseButton.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QLabel>

PaymentSuccessfulViewController::PaymentSuccessfulViewController(QWidget *parent)
    : PaymentResultViewController(QStringLiteral("pass22"), parent)
{
    setObjectName(QStringLiteral("PaymentSuccessfulViewController"));
}

QString PaymentSuccessfulViewController::infoText(const BillModel &bill)
{
    // Zero or negative overdue days give the points text. For example, 0 gives "还款成功，积分+5" and 1
    // or more gives "还款成功".
    return bill.getOverdueDays() < 1 ? QStringLiteral("还款成功，积分+5") : QStringLiteral("还款成功");
}

void PaymentSuccessfulViewController::viewDidLoad()
{
    setTitle(QStringLiteral("提交成功"));
    PaymentResultViewController::viewDidLoad();
    lbl_Info()->setText(infoText(m_billModel));
    FontHelp::applyTextStyle(lbl_Info(), Palette::green, Metrics::titleFontSize);
    btn_Confirm()->setButtonGreenStyle();
}
