#pragma once

// What the wallet's tests share with the tests of every money request: the
// wallet pushed on a stack and read, and a top-up or withdrawal walked up to
// its last move (the amount bar, the sheet, the code or password bar), as a
// merchant taps them.

#include "money/MyWalletPayingDetailView.h"
#include "money/MyWalletViewController.h"
#include "money/MyWalletWithdrawDetailView.h"
#include "support/ManualClock.h"
#include "support/UserMoves.h"

#include "app/CommonHelp.h"
#include "money/MoneyScreens.h"
#include "ui/InputManager.h"
#include "ui/NavigationStack.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace WalletTestKit {

// The wallet pushed over the top of the stack, come to rest with its
// balance, pay methods and (for a merchant with cards) its cards read; null
// when it did not.
inline MyWalletViewController *pushWallet(NavigationStack *stack, bool withCards = true)
{
    auto *wallet = qobject_cast<MyWalletViewController *>(
        CommonHelp::viewControllerWithStoryboardName(MoneyScreens::kBorrowStoryboard, MoneyScreens::kMyWallteVC));
    if (!wallet)
        return nullptr;
    const int depth = int(stack->viewControllers().size()) + 1;
    stack->pushViewController(wallet, false);
    if (!UserMoves::settle(stack, depth))
        return nullptr;
    const bool loaded = QTest::qWaitFor(
        [&] {
            return !wallet->lbl_Money()->text().isEmpty() && !wallet->paymentList().isEmpty()
                && (!withCards || !wallet->bankList().isEmpty());
        },
        5000);
    return loaded ? wallet : nullptr;
}

// The field holds the focus, with the keyboard and its bar up.
inline bool barUp(QWidget *field, QWidget *bar)
{
    return QApplication::focusWidget() == field && InputManager::instance()->isKeyboardVisible()
        && InputManager::inputAccessoryView(field) == bar && bar->isVisible();
}

// The amount typed into the bar of the branch and "确定" tapped.
inline void enterAmount(MyWalletViewController *wallet, bool paying, const QString &amount)
{
    UserMoves::tap(paying ? wallet->btn_TopUp() : wallet->btn_WithDrawal());
    UserMoves::type(wallet->txt_MoneyHide(), amount);
    UserMoves::tap(wallet->btn_Done());
}

// The sheet of the branch open for the amount; under a manual clock, the
// wait before it comes runs out on it.
template <typename Sheet>
Sheet *openSheet(MyWalletViewController *wallet, bool paying, const QString &amount)
{
    enterAmount(wallet, paying, amount);
    if (ManualCountdownClock *clock = installedManualClock())
        runOutScreenDelays(*clock);
    Sheet *sheet = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            sheet = qobject_cast<Sheet *>(paying ? wallet->payingDetailView() : wallet->withdrawDetailView());
            return sheet && sheet->isOpen() && !sheet->lbl_BankName()->text().isEmpty();
        },
        5000);
    return shown ? sheet : nullptr;
}

// A withdrawal up to the password bar: amount, sheet, "确认提现".
inline bool withdrawToPasswordBar(MyWalletViewController *wallet, const QString &amount)
{
    auto *sheet = openSheet<MyWalletWithdrawDetailView>(wallet, false, amount);
    if (!sheet)
        return false;
    UserMoves::tap(sheet->btn_Submit());
    return QTest::qWaitFor([&] { return barUp(wallet->hideTextField(), wallet->inputPasswordView()); }, 5000);
}

// A quick top-up up to the code bar: amount, sheet (quick pay, the first
// card), "确认充值", the code asked for.
inline bool topUpToCodeBar(MyWalletViewController *wallet, const QString &amount)
{
    auto *sheet = openSheet<MyWalletPayingDetailView>(wallet, true, amount);
    if (!sheet)
        return false;
    UserMoves::tap(sheet->btn_Submit());
    return QTest::qWaitFor([&] { return barUp(wallet->txt_ValidateHide(), wallet->validateView()); }, 5000);
}

} // namespace WalletTestKit
