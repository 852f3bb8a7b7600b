/*
 * Fills the screen registry with factories for the credit screens and adds the credit rows to the
 * more-services list. Screens that live in a storyboard are registered by storyboard and
 * identifier, the others by class name alone. Each lambda creates a new screen every time it is
 * called. Each MoreServices row carries a title, a second name, then the storyboard (or
 * kClassNames) and the identifier of a screen registered here.
 */
#include "credit/CreditScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "credit/borrow/BorrowApplyTableViewController.h"
#include "credit/borrow/BorrowApplyViewController.h"
#include "credit/personal/CityViewController.h"
#include "credit/vouchers/DetailsViewController.h"
#include "credit/repayment/FlitApplyRefundViewController.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/scan/HZNQRCodeScanningViewController.h"
#include "credit/scan/InstallmentPaymentSuccessViewController.h"
#include "credit/scan/InstallmentShoppingViewController.h"
#include "credit/scan/InstallmentViewController.h"
#include "credit/personal/InstituteViewController.h"
#include "credit/vouchers/PastDueViewController.h"
#include "credit/repayment/PaymentFailViewController.h"
#include "credit/repayment/PaymentSuccessfulViewController.h"
#include "credit/personal/PersonalDataViewController.h"
#include "credit/repayment/PhoneVerifiViewController.h"
#include "credit/personal/ProvinceViewController.h"
#include "credit/scan/QRCodeNoDataViewController.h"
#include "credit/repayment/RebateViewController.h"
#include "credit/vouchers/RedPacketViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "credit/personal/SchoolViewController.h"
#include "platform/MediaAccess.h"

using namespace CreditScreens;

// Nothing is built here: each lambda creates its screen only when called.
void registerCreditScreens()
{
    using SecurityScreens::kInstallmentStoryboard;
    using MoneyScreens::kBorrowStoryboard;
    // kClassNames takes the storyboard's place in rows whose screen is registered by class name:
    // the bills, voucher, borrowing and personal-data rows.
    const QString &byClass = CommonHelp::kClassNames;

    // Scanner, instalment payment, credit limit.
    CommonHelp::registerScreen(kInstallmentStoryboard, kQRCodeScanningVC, [] { return new HZNQRCodeScanningViewController; });
    CommonHelp::registerScreen(kInstallmentStoryboard, kInstallmentShoppingVC,
                               [] { return new InstallmentShoppingViewController; });
    // These three get no row; the scanner and the payment reach them by class name.
    CommonHelp::registerClass(kInstallmentViewController, [] { return new InstallmentViewController; });
    CommonHelp::registerClass(kQRCodeNoDataViewController, [] { return new QRCodeNoDataViewController; });
    CommonHelp::registerClass(kInstallmentPaymentSuccessViewController,
                              [] { return new InstallmentPaymentSuccessViewController; });
    // The camera engine starts in the background while the list is read.
    MoreServices::addEntry({QStringLiteral("扫一扫"), QStringLiteral("saoyisao"), kInstallmentStoryboard, kQRCodeScanningVC,
                            [] { MediaAccess::instance()->prepareCamera(); }});
    // This row carries no callback, unlike the scanner row above it.
    MoreServices::addEntry(
        {QStringLiteral("分期购物"), QStringLiteral("fenqigouwu"), kInstallmentStoryboard, kInstallmentShoppingVC});

    // Repayment bills, loan detail, refund application, repayment.
    CommonHelp::registerClass(kFlitBillsViewController, [] { return new FlitBillsViewController; });
    // The loan detail and the refund register under Installment, and the repayment and its SMS
    // check under Borrow, each keyed by the storyboard passed beside it.
    CommonHelp::registerScreen(kInstallmentStoryboard, kFlitBillDetailVC, [] { return new FlitBillDetailViewController; });
    CommonHelp::registerScreen(kInstallmentStoryboard, kFlitApplyRefundVC, [] { return new FlitApplyRefundViewController; });
    CommonHelp::registerScreen(kBorrowStoryboard, kReimbursementVC, [] { return new ReimbursementViewController; });
    CommonHelp::registerScreen(kBorrowStoryboard, kPhoneVerifiVC, [] { return new PhoneVerifiViewController; });
    // The SMS check's two result pages are registered by class name only.
    CommonHelp::registerClass(kPaymentSuccessfulViewController, [] { return new PaymentSuccessfulViewController; });
    CommonHelp::registerClass(kPaymentFailViewController, [] { return new PaymentFailViewController; });
    // The bills row points at the class registration of FlitBillsViewController, hence byClass.
    MoreServices::addEntry({QStringLiteral("还款账单"), QStringLiteral("bill"), byClass, kFlitBillsViewController});

    // Vouchers.
    CommonHelp::registerClass(kRebateViewController, [] { return new RebateViewController; });
    // Of the vouchers only the voucher list gets a row; the chooser, the expired list and the
    // details are opened from other screens.
    CommonHelp::registerClass(kRedPacketViewController, [] { return new RedPacketViewController; });
    CommonHelp::registerClass(kPastDueViewController, [] { return new PastDueViewController; });
    CommonHelp::registerClass(kDetailsViewController, [] { return new DetailsViewController; });
    MoreServices::addEntry({QStringLiteral("我的红包"), QStringLiteral("hongbao"), byClass, kRedPacketViewController});

    // Borrowing, choosers, personal data.
    CommonHelp::registerClass(kBorrowApplyTableViewController, [] { return new BorrowApplyTableViewController; });
    // The result page and the four choosers below get no row; the borrowing form and the
    // personal-data page lead to them.
    CommonHelp::registerClass(kBorrowApplyViewController, [] { return new BorrowApplyViewController; });
    CommonHelp::registerClass(kPersonalDataViewController, [] { return new PersonalDataViewController; });
    CommonHelp::registerClass(kProvinceViewController, [] { return new ProvinceViewController; });
    CommonHelp::registerClass(kCityViewController, [] { return new CityViewController; });
    CommonHelp::registerClass(kSchoolViewController, [] { return new SchoolViewController; });
    CommonHelp::registerClass(kInstituteViewController, [] { return new InstituteViewController; });
    MoreServices::addEntry({QStringLiteral("借款"), QStringLiteral("qianbao"), byClass, kBorrowApplyTableViewController});
    MoreServices::addEntry({QStringLiteral("个人资料"), QStringLiteral("wo2"), byClass, kPersonalDataViewController});
}
