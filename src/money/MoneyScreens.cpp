/*
 * Gives other modules typed ways to push the bank-card chooser and the first card-binding step,
 * and to build card rows in the wallet's look. registerMoneyScreens links each storyboard
 * identifier or class name to a factory, so pushRegistered can build screens by those names.
 */
#include "money/MoneyScreens.h"

#include "app/CommonHelp.h"
#include "money/AddCardsViewController.h"
#include "money/BankCardCells.h"
#include "money/BillDetailViewController.h"
#include "money/BorrowViewController.h"
#include "money/BoundCardViewController.h"
#include "money/ChooseBankCardViewController.h"
#include "money/MyWalletViewController.h"
#include "money/PaymentViewController.h"

using namespace MoneyScreens;

bool MoneyScreens::chooseBankCard(ViewController *opener, const std::optional<BankCardModel> &current,
                                  std::function<void(const BankCardModel &)> onChosen)
{
    // The setup lambda hands the chooser the current card and the callback. The function returns
    // true only when pushRegistered returns a chooser.
    return CommonHelp::pushRegistered<ChooseBankCardViewController>(
               opener, CommonHelp::kClassNames, kChooseBankCardViewController,
               [&](ChooseBankCardViewController *chooser) {
                   chooser->setLastBankCardModel(current);
                   chooser->setOperationBlock(std::move(onChosen));
               })
           != nullptr;
}

bool MoneyScreens::bindCard(ViewController *opener)
{
    return CommonHelp::pushRegistered(opener, kProductStoryboard, kBoundCardVC1) != nullptr;
}

QWidget *MoneyScreens::bankCardRow(const std::optional<BankCardModel> &card)
{
    // Fails the build if the public row height stops matching the cell's own height, so other
    // modules' sheets keep the cells' size.
    static_assert(kBankCardRowHeight == AddBankCardsCell::kRowHeight);
    auto *row = new AddBankCardsCell;
    // An empty optional turns the row into the add-new-card row.
    row->setModel(card);
    return row;
}

QWidget *MoneyScreens::bankCardNoteRow(const QString &note)
{
    auto *row = new AddBankCardsCell;
    row->setNote(note);
    return row;
}

void registerMoneyScreens()
{
    // Screens registered with registerScreen are found by storyboard and identifier; those
    // registered with registerClass are found by class name under CommonHelp::kClassNames.
    CommonHelp::registerScreen(kBorrowStoryboard, kBillDetailVC, [] { return new BillDetailViewController; });
    CommonHelp::registerScreen(kBorrowStoryboard, kMyWallteVC, [] { return new MyWalletViewController; });
    // The three card-binding steps; bindCard opens only the first of them.
    CommonHelp::registerScreen(kProductStoryboard, kBoundCardVC1, [] { return new BoundCardViewController1; });
    CommonHelp::registerScreen(kProductStoryboard, kBoundCardVC2, [] { return new BoundCardViewController2; });
    CommonHelp::registerScreen(kProductStoryboard, kBoundCardVC3, [] { return new BoundCardViewController3; });
    CommonHelp::registerClass(kBorrowViewController, [] { return new BorrowViewController; });
    CommonHelp::registerClass(kPaymentViewController, [] { return new PaymentViewController; });
    CommonHelp::registerClass(kAddCardsViewController, [] { return new AddCardsViewController; });
    CommonHelp::registerClass(kChooseBankCardViewController, [] { return new ChooseBankCardViewController; });
}
