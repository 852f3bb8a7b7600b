#include "credit/CreditScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "credit/BorrowApplyTableViewController.h"
#include "credit/BorrowApplyViewController.h"
#include "credit/CityViewController.h"
#include "credit/DetailsViewController.h"
#include "credit/FlitApplyRefundViewController.h"
#include "credit/FlitBillDetailViewController.h"
#include "credit/FlitBillsViewController.h"
#include "credit/HZNQRCodeScanningViewController.h"
#include "credit/InstallmentPaymentSuccessViewController.h"
#include "credit/InstallmentShoppingViewController.h"
#include "credit/InstallmentViewController.h"
#include "credit/InstituteViewController.h"
#include "credit/PastDueViewController.h"
#include "credit/PaymentFailViewController.h"
#include "credit/PaymentSuccessfulViewController.h"
#include "credit/PersonalDataViewController.h"
#include "credit/PhoneVerifiViewController.h"
#include "credit/ProvinceViewController.h"
#include "credit/QRCodeNoDataViewController.h"
#include "credit/RebateViewController.h"
#include "credit/RedPacketViewController.h"
#include "credit/ReimbursementViewController.h"
#include "credit/SchoolViewController.h"

using namespace CreditScreens;

void registerCreditScreens()
{
    using SecurityScreens::kInstallmentStoryboard;
    using MoneyScreens::kBorrowStoryboard;
    const QString &byClass = CommonHelp::kClassNames;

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
    CommonHelp::registerClass(kFlitBillsViewController, [] { return new FlitBillsViewController; });
    CommonHelp::registerScreen(kInstallmentStoryboard, kFlitBillDetailVC, [] { return new FlitBillDetailViewController; });
    CommonHelp::registerScreen(kInstallmentStoryboard, kFlitApplyRefundVC, [] { return new FlitApplyRefundViewController; });
    CommonHelp::registerScreen(kBorrowStoryboard, kReimbursementVC, [] { return new ReimbursementViewController; });
    CommonHelp::registerScreen(kBorrowStoryboard, kPhoneVerifiVC, [] { return new PhoneVerifiViewController; });
    CommonHelp::registerClass(kPaymentSuccessfulViewController, [] { return new PaymentSuccessfulViewController; });
    CommonHelp::registerClass(kPaymentFailViewController, [] { return new PaymentFailViewController; });
    MoreServices::addEntry({QStringLiteral("还款账单"), QStringLiteral("bill"), byClass, kFlitBillsViewController});

    // Vouchers.
    CommonHelp::registerClass(kRebateViewController, [] { return new RebateViewController; });
    CommonHelp::registerClass(kRedPacketViewController, [] { return new RedPacketViewController; });
    CommonHelp::registerClass(kPastDueViewController, [] { return new PastDueViewController; });
    CommonHelp::registerClass(kDetailsViewController, [] { return new DetailsViewController; });
    MoreServices::addEntry({QStringLiteral("我的红包"), QStringLiteral("hongbao"), byClass, kRedPacketViewController});

    // Borrowing, choosers, personal data.
    CommonHelp::registerClass(kBorrowApplyTableViewController, [] { return new BorrowApplyTableViewController; });
    CommonHelp::registerClass(kBorrowApplyViewController, [] { return new BorrowApplyViewController; });
    CommonHelp::registerClass(kPersonalDataViewController, [] { return new PersonalDataViewController; });
    CommonHelp::registerClass(kProvinceViewController, [] { return new ProvinceViewController; });
    CommonHelp::registerClass(kCityViewController, [] { return new CityViewController; });
    CommonHelp::registerClass(kSchoolViewController, [] { return new SchoolViewController; });
    CommonHelp::registerClass(kInstituteViewController, [] { return new InstituteViewController; });
    MoreServices::addEntry({QStringLiteral("借款"), QStringLiteral("qianbao"), byClass, kBorrowApplyTableViewController});
    MoreServices::addEntry({QStringLiteral("个人资料"), QStringLiteral("wo2"), byClass, kPersonalDataViewController});
}
