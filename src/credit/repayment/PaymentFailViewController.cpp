/*
 * Builds the failure page on the shared result layout: the "fail22" picture, a red line asking to
 * retry later, and a "返回" button in the fail style.
 */
#include "credit/repayment/PaymentFailViewController.h"

#include "ui/BaseButton.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QLabel>

PaymentFailViewController::PaymentFailViewController(QWidget *parent)
    : PaymentResultViewController(QStringLiteral("fail22"), parent)
{
    setObjectName(QStringLiteral("PaymentFailViewController"));
}

void PaymentFailViewController::viewDidLoad()
{
    setTitle(QStringLiteral("还款失败"));
    // The base call creates lbl_Info and btn_Confirm. The lines after it restyle them, so they
    // must come after it.
    PaymentResultViewController::viewDidLoad();
    lbl_Info()->setText(QStringLiteral("还款失败，请稍后重试"));
    FontHelp::applyTextStyle(lbl_Info(), Palette::red, Metrics::titleFontSize);
    btn_Confirm()->setTitle(QStringLiteral("返回"));
    btn_Confirm()->setButtonFailStyle();
}
