#include "credit/CreditScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "credit/HZNQRCodeScanningViewController.h"
#include "credit/InstallmentPaymentSuccessViewController.h"
#include "credit/InstallmentShoppingViewController.h"
#include "credit/InstallmentViewController.h"
#include "credit/QRCodeNoDataViewController.h"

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

    // Borrowing, choosers, personal data.
}
