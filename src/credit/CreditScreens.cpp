#include "credit/CreditScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "credit/FlitApplyRefundViewController.h"
#include "credit/FlitBillDetailViewController.h"
#include "credit/FlitBillsViewController.h"
#include "credit/PhoneVerifiViewController.h"
#include "credit/ReimbursementViewController.h"

using namespace CreditScreens;

void registerCreditScreens()
{
    // Scanner, instalment payment, credit limit.

    // Repayment bills, loan detail, refund application, repayment.
    CommonHelp::registerClass(kFlitBillsClass, [] { return new FlitBillsViewController; });
    CommonHelp::registerScreen(kFlitBillStoryboard, kFlitBillDetailVC, [] { return new FlitBillDetailViewController; });
    CommonHelp::registerScreen(kFlitBillStoryboard, kFlitApplyRefundVC, [] { return new FlitApplyRefundViewController; });
    CommonHelp::registerScreen(kReimbursementStoryboard, kReimbursementVC, [] { return new ReimbursementViewController; });
    CommonHelp::registerScreen(kReimbursementStoryboard, kPhoneVerifiVC, [] { return new PhoneVerifiViewController; });
    MoreServices::addEntry({QStringLiteral("还款账单"), QStringLiteral("bill"), QString(), kFlitBillsClass});

    // Vouchers.

    // Borrowing, choosers, personal data.
}
