#pragma once

// Shared by the repayment tests: the app's screens and status presenter as
// at start-up, a signed-in sandbox customer, a stack to push the repayment
// screens on, and the moves made on them (a card's controls in the bills
// list, a row of a table).

#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "credit/repayment/BorrowPaygingDetailView.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/FlitApplyRefundViewController.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "security/SecurityScreens.h"
#include "money/MoneyScreens.h"
#include "net/BillModel.h"
#include "net/UserDataHelp.h"
#include "support/AppSetUp.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/PagedList.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QTest>

#include <optional>

namespace RepaymentTestKit {

// The sandbox customers: 10086 has thirteen bills and two cards, 10087 no
// bill and no card, 10088 three cards and a failing bills list.
inline constexpr int kCustomer = 10086;
inline constexpr int kCustomerWithoutBills = 10087;
inline constexpr int kCustomerWithThreeCards = 10088;

inline void setUpApp()
{
    registerMoneyScreens();
    registerCreditScreens();
    AppSetUp::installStatusPresenter();
}

// A fresh device with the customer signed in.
inline void signIn(int merchantId = kCustomer)
{
    TestKit::resetDevice();
    TestKit::signIn({.id = merchantId});
}

using TestKit::clearScreen;

using TestKit::openerStack;

using TestKit::stackNames;
using TestKit::topAs;

// A bill as the list and the detail hand it on.
inline BillModel bill(const QJsonObject &dictionary)
{
    return BillModel::billWithDictionary(dictionary);
}

// A row of the list in its own coordinates (its top left at 0, 0).
inline QRect rowRect(PagedList *list, int row)
{
    return QRect(QPoint(0, 0), list->listView()->visualRect(list->model()->index(row)).size());
}

// A tap on the list's row at that point of the row (row coordinates).
inline void tapRow(PagedList *list, int row, const QPoint &inRow)
{
    QListView *view = list->listView();
    const QRect rect = view->visualRect(list->model()->index(row));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.topLeft() + inRow);
}

// A tap on a row of a table, as a finger lands on it.
inline void tapCell(TableView *table, int section, int row)
{
    QWidget *cell = table->cellForRow(section, row);
    QVERIFY(cell);
    table->ensureWidgetVisible(cell);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(10, cell->height() / 2));
}

inline bool waitListSettled(PagedList *list)
{
    return QTest::qWaitFor([list] { return list->hasLoaded() && !list->isRefreshing() && !list->isLoadingMore(); },
                           5000);
}

// Waits until the whole pricing chain of the month count shown has
// answered and left an amount.
inline bool priced(ReimbursementViewController *repay)
{
    return QTest::qWaitFor([repay] { return JYWNetworkingHelp::callsUnderWay() == 0 && repay->payingMoney(); }, 5000)
           && UserMoves::waitForNetworkQuiet();
}

// 确认还款 tapped: the card sheet it opened, up and still, or nullptr.
inline BorrowPaygingDetailView *openCardSheet(ReimbursementViewController *repay)
{
    UserMoves::tap(repay->btn_Confirm());
    if (!QTest::qWaitFor([repay] { return repay->payingDetailView() && repay->payingDetailView()->isOpen(); }, 5000)
        || !UiProbe::waitForStillness())
        return nullptr;
    return repay->payingDetailView();
}

// The card sheet of the repayment, up and still, with the card of that
// row of its card page chosen (the sandbox's first card, 尾号1234, gets a
// code; the second does not).
inline BorrowPaygingDetailView *openSheetWithCard(ReimbursementViewController *repay, int cardRow)
{
    BorrowPaygingDetailView *sheet = openCardSheet(repay);
    if (!sheet)
        return nullptr;
    UserMoves::tap(sheet->btn_PaymentStyle());
    if (!QTest::qWaitFor([sheet] { return sheet->contentLeft() == -sheet->contentView()->width(); }, 3000))
        return nullptr;
    QWidget *cell = sheet->tableView()->cellForRow(0, cardRow);
    if (!cell)
        return nullptr;
    sheet->tableView()->ensureWidgetVisible(cell);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(10, cell->height() / 2));
    if (!QTest::qWaitFor([sheet] { return !sheet->isShowingChoicePage() && sheet->contentLeft() == 0; }, 3000))
        return nullptr;
    return sheet;
}

// The repayment of bill 2001 (twelve instalments, four repaid) pushed over
// the stack's top, its first price in; nullptr when it did not get there.
inline ReimbursementViewController *openRepayment(NavigationStack *stack)
{
    using namespace Qt::StringLiterals;
    const int depth = int(stack->viewControllers().size());
    auto *repay = CommonHelp::pushRegistered<ReimbursementViewController>(
        stack->topViewController(), MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC,
        [](ReimbursementViewController *r) {
            r->setBillModel(bill({{u"billId"_s, 2001}, {u"refundMoney"_s, 123450}, {u"totalMonth"_s, 12},
                                  {u"refundMonth"_s, 4}, {u"overdueDays"_s, 0}}));
        },
        false);
    return repay && UserMoves::settle(stack, depth + 1) && priced(repay) ? repay : nullptr;
}

// The bill 2001 as the server holds it after two more instalments were
// repaid (six of twelve, ￥999.00 left), answered after that delay.
inline SandboxOverride billRepaidFurther(int delayMs = 0)
{
    using namespace Qt::StringLiterals;
    QJsonArray items;
    for (int i = 0; i < 12; ++i)
        items.append(QJsonObject{{u"itemId"_s, 200101 + i}, {u"itemStatus"_s, i < 6 ? 2 : 1},
                                 {u"endTime"_s, u"2027-01-01"_s}, {u"totalMoney"_s, 99900}});
    return SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"refundMoney"_s, 99900},
                                  {u"totalMonth"_s, 12}, {u"billList"_s, items}})
        .delayed(delayMs);
}

// The loan detail of bill 2001 pushed over the stack's top, and over it
// the refund application with the reason of that row ticked.
struct RefundApplication
{
    FlitBillDetailViewController *detail = nullptr;
    FlitApplyRefundViewController *refund = nullptr;
};
inline std::optional<RefundApplication> openRefund(NavigationStack *stack, int reasonRow)
{
    const int depth = int(stack->viewControllers().size());
    RefundApplication opened;
    opened.detail = CommonHelp::pushRegistered<FlitBillDetailViewController>(
        stack->topViewController(), SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitBillDetailVC,
        [](FlitBillDetailViewController *d) { d->setBillId(2001); }, false);
    if (!opened.detail || !UserMoves::settle(stack, depth + 1)
        || !QTest::qWaitFor([&] { return opened.detail->btn_ApplyRefund()->isVisible(); }, 5000))
        return std::nullopt;
    UserMoves::tap(opened.detail->btn_ApplyRefund());
    if (!UserMoves::settle(stack, depth + 2) || !(opened.refund = topAs<FlitApplyRefundViewController>(stack)))
        return std::nullopt;
    tapCell(opened.refund->tableView(), 1, reasonRow);
    if (!opened.refund->btn_Confirm()->isEnabled())
        return std::nullopt;
    return opened;
}

using UserMoves::overlayShown;
using UserMoves::settle;
using UserMoves::tap;
using UserMoves::type;
using UserMoves::waitForNetworkQuiet;
using UserMoves::waitForRequests;

} // namespace RepaymentTestKit
