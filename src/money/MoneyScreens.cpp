#include "money/MoneyScreens.h"

#include "app/CommonHelp.h"
#include "money/AddCardsViewController.h"
#include "money/BillDetailViewController.h"
#include "money/BorrowViewController.h"
#include "money/BoundCardViewController.h"
#include "money/ChooseBankCardViewController.h"
#include "money/MyWalletViewController.h"
#include "money/PaymentViewController.h"

void registerMoneyScreens()
{
    CommonHelp::registerScreen(QStringLiteral("Borrow"), QStringLiteral("billDetailVC"),
                               [] { return new BillDetailViewController; });
    // The identifier is spelled as the openers ask for it.
    CommonHelp::registerScreen(QStringLiteral("Borrow"), QStringLiteral("myWallteVC"),
                               [] { return new MyWalletViewController; });
    CommonHelp::registerScreen(QStringLiteral("Product"), QStringLiteral("BoundCardVC1"),
                               [] { return new BoundCardViewController1; });
    CommonHelp::registerScreen(QStringLiteral("Product"), QStringLiteral("BoundCardVC2"),
                               [] { return new BoundCardViewController2; });
    CommonHelp::registerScreen(QStringLiteral("Product"), QStringLiteral("BoundCardVC3"),
                               [] { return new BoundCardViewController3; });
    CommonHelp::registerClass(QStringLiteral("BorrowViewController"), [] { return new BorrowViewController; });
    CommonHelp::registerClass(QStringLiteral("PaymentViewController"), [] { return new PaymentViewController; });
    CommonHelp::registerClass(QStringLiteral("AddCardsViewController"), [] { return new AddCardsViewController; });
    CommonHelp::registerClass(QStringLiteral("ChooseBankCardViewController"),
                              [] { return new ChooseBankCardViewController; });
}
