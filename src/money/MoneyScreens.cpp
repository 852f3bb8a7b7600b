#include "money/MoneyScreens.h"

#include "app/CommonHelp.h"
#include "money/BillDetailViewController.h"
#include "money/BorrowViewController.h"

void registerMoneyScreens()
{
    CommonHelp::registerScreen(QStringLiteral("Borrow"), QStringLiteral("billDetailVC"),
                               [] { return new BillDetailViewController; });
    CommonHelp::registerClass(QStringLiteral("BorrowViewController"), [] { return new BorrowViewController; });
}
