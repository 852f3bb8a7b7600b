#include "credit/CreditScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"

using namespace CreditScreens;

void registerCreditScreens()
{
    // Scanner, instalment payment, credit limit.

    // Repayment bills, loan detail, refund application, repayment.

    // Vouchers.

    // Borrowing, choosers, personal data.
}
