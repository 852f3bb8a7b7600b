#include "credit/CreditScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "credit/RebateViewController.h"

using namespace CreditScreens;

void registerCreditScreens()
{
    // Scanner, instalment payment, credit limit.

    // Repayment bills, loan detail, refund application, repayment.

    // Vouchers.
    CommonHelp::registerClass(kRebateViewController, [] { return new RebateViewController; });

    // Borrowing, choosers, personal data.
}
