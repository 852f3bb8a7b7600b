#include "credit/CreditScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "credit/DetailsViewController.h"
#include "credit/PastDueViewController.h"
#include "credit/RebateViewController.h"
#include "credit/RedPacketViewController.h"

using namespace CreditScreens;

void registerCreditScreens()
{
    // Scanner, instalment payment, credit limit.

    // Repayment bills, loan detail, refund application, repayment.

    // Vouchers.
    CommonHelp::registerClass(kRebateViewController, [] { return new RebateViewController; });
    CommonHelp::registerClass(kRedPacketViewController, [] { return new RedPacketViewController; });
    CommonHelp::registerClass(kPastDueViewController, [] { return new PastDueViewController; });
    CommonHelp::registerClass(kDetailsViewController, [] { return new DetailsViewController; });
    MoreServices::addEntry({QStringLiteral("我的红包"), QStringLiteral("hongbao"), QString(), kRedPacketViewController});

    // Borrowing, choosers, personal data.
}
