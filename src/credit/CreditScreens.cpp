#include "credit/CreditScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "credit/DetailsViewController.h"
#include "credit/HZNQRCodeScanningViewController.h"
#include "credit/InstallmentPaymentSuccessViewController.h"
#include "credit/InstallmentShoppingViewController.h"
#include "credit/InstallmentViewController.h"
#include "credit/PastDueViewController.h"
#include "credit/QRCodeNoDataViewController.h"
#include "credit/RebateViewController.h"
#include "credit/RedPacketViewController.h"

using namespace CreditScreens;

void registerCreditScreens()
{
    // Scanner, instalment payment, credit limit.
    CommonHelp::registerScreen(kInstallmentStoryboard, kQRCodeScanningVC, [] { return new HZNQRCodeScanningViewController; });
    CommonHelp::registerScreen(kInstallmentStoryboard, kInstallmentShoppingVC,
                               [] { return new InstallmentShoppingViewController; });
    CommonHelp::registerClass(kInstallmentViewController, [] { return new InstallmentViewController; });
    CommonHelp::registerClass(kQRCodeNoDataViewController, [] { return new QRCodeNoDataViewController; });
    CommonHelp::registerClass(kInstallmentPaymentSuccessViewController,
                              [] { return new InstallmentPaymentSuccessViewController; });
    MoreServices::addEntry({QStringLiteral("扫一扫"), QStringLiteral("saoyisao"), kInstallmentStoryboard, kQRCodeScanningVC});
    MoreServices::addEntry(
        {QStringLiteral("分期购物"), QStringLiteral("fenqigouwu"), kInstallmentStoryboard, kInstallmentShoppingVC});

    // Repayment bills, loan detail, refund application, repayment.

    // Vouchers.
    CommonHelp::registerClass(kRebateViewController, [] { return new RebateViewController; });
    CommonHelp::registerClass(kRedPacketViewController, [] { return new RedPacketViewController; });
    CommonHelp::registerClass(kPastDueViewController, [] { return new PastDueViewController; });
    CommonHelp::registerClass(kDetailsViewController, [] { return new DetailsViewController; });
    MoreServices::addEntry({QStringLiteral("我的红包"), QStringLiteral("hongbao"), QString(), kRedPacketViewController});

    // Borrowing, choosers, personal data.
}
