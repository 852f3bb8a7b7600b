#pragma once

#include "net/BankCardModel.h"
#include "util/StartupCode.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class ViewController;

// The money screens in the registry, and the typed ways other modules open
// those that take arguments (other modules include only this header of money/).
namespace MoneyScreens {
// "Borrow": the bill detail and the wallet here, the credit module's
// repayment and its SMS check too.
inline const QString kBorrowStoryboard = QStringLiteral("Borrow");
inline const QString kBillDetailVC = QStringLiteral("billDetailVC");
// The identifier is spelled as the openers ask for it.
inline const QString kMyWallteVC = QStringLiteral("myWallteVC");
// "Product": the card binding here, the merchant's certification forms too.
inline const QString kProductStoryboard = QStringLiteral("Product");
inline const QString kBoundCardVC1 = QStringLiteral("BoundCardVC1");
inline const QString kBoundCardVC2 = QStringLiteral("BoundCardVC2");
inline const QString kBoundCardVC3 = QStringLiteral("BoundCardVC3");
// Screens registered by class name (CommonHelp::kClassNames).
inline const QString kBorrowViewController = QStringLiteral("BorrowViewController");
inline const QString kPaymentViewController = QStringLiteral("PaymentViewController");
inline const QString kAddCardsViewController = QStringLiteral("AddCardsViewController");
inline const QString kChooseBankCardViewController = QStringLiteral("ChooseBankCardViewController");

// Pushes the bank-card chooser ("银行卡") on the opener's stack with `current`
// ticked; `onChosen` gets the card the user taps, once, and the chooser
// closes. False when it cannot be shown (no opener or stack).
bool chooseBankCard(ViewController *opener, const std::optional<BankCardModel> &current,
                    std::function<void(const BankCardModel &)> onChosen);

// Pushes the first step of the card binding ("添加银行卡") on the opener's stack.
bool bindCard(ViewController *opener);

// A new card row as the wallet's sheets draw it ("AddBankCardsCell": the
// bank's logo, "银行(尾号1234)", the tick while the card is chosen), for the
// card sheets of other modules; without a card it is the "添加新卡" row.
QWidget *bankCardRow(const std::optional<BankCardModel> &card);
// The row of the same look that stands for the cards while they are not
// known (TwoPageSheet::cardsStateText()).
QWidget *bankCardNoteRow(const QString &note);
inline constexpr int kBankCardRowHeight = 50;
} // namespace MoneyScreens

// Registers the money screens under the names above.
APP_STARTUP_CODE void registerMoneyScreens();
