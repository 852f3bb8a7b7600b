#pragma once

// Shared by the repayment tests: the app's screens and status presenter as
// at start-up, a signed-in sandbox customer, a stack to push the repayment
// screens on, and the moves made on them (a card's controls in the bills
// list, a row of a table).

#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "credit/repayment/BorrowPaygingDetailView.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/ReimbursementViewController.h"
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

#include <QJsonObject>
#include <QListView>
#include <QTest>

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

using UserMoves::overlayShown;
using UserMoves::settle;
using UserMoves::tap;
using UserMoves::type;
using UserMoves::waitForNetworkQuiet;
using UserMoves::waitForRequests;

} // namespace RepaymentTestKit
