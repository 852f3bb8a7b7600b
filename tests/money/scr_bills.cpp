/*
 * Takes pictures of the bill, wallet, bank-card, card-binding and top-up screens on the sandbox,
 * with each picture named for the state it shows. Each test function calls start() to sign in a
 * merchant, either a sub-merchant or not, over a fresh one-screen stack. It then pushes a screen,
 * waits with settle() for the stack to reach the expected depth, drives the screen with taps and
 * typing, and calls render(). Some cases set sandbox overrides before the push so that the screen
 * loads an empty bill list or a given answer. cleanup() clears the screen after every function and
 * data row.
 */
#include "controls/HZNAlertController.h"
#include "controls/SixBoxPasswordView.h"
#include "controls/TabView.h"
#include "money/AddCardsViewController.h"
#include "money/BillDetailViewController.h"
#include "money/BoundCardViewController.h"
#include "money/ChooseBankCardViewController.h"
#include "money/MyWalletViewController.h"
#include "support/TestKit.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/InputManager.h"
#include "ui/NoHighlitedButton.h"
#include "ui/TableView.h"
#include "money/BillViewController.h"
#include "money/BorrowViewController.h"
#include "money/InputCashPasswordPop.h"
#include "money/MoneyScreens.h"
#include "money/TopUpPop.h"
#include "support/NumberPadTouch.h"
#include "security/CashTestHelp.h"
#include "support/TestMain.h"
#include "ui/PagedList.h"

#include <QJsonArray>
#include <QListView>

using namespace CashTestHelp;
using namespace Qt::StringLiterals;
using TestKit::render;

// Pictures of the bill screens on the sandbox, for review by eye.
class BillScreens : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Replaced on every start(); the stack begins with one opener, so a screen pushed onto it
    // settles at depth 2.
    NavigationController *m_nav = nullptr;

    void start(bool subMerchant)
    {
        // Overrides are cleared first so that an answer set for one case, such as the empty bill
        // list, does not carry into the next start() in the same function.
        m_sandbox->clearOverrides();
        TestKit::resetDevice();
        // The same merchant signs in every time; only the sub-merchant flag changes between cases.
        TestKit::signIn({.id = kMerchantWithPassword, .subMerchant = subMerchant, .devicePhone = u"13800138000"_s});
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(1, &opener);
    }

    BorrowViewController *openBills()
    {
        // Returns null when the stack does not settle at depth 2, meaning the opener plus the
        // bills screen.
        auto *bills = qobject_cast<BorrowViewController *>(CommonHelp::viewControllerWithClassName(u"BorrowViewController"_s));
        m_nav->pushViewController(bills, false);
        return settle(m_nav, 2) ? bills : nullptr;
    }

    HZNAlertController *card(const char *name)
    {
        // Scans every alert card with this object name under the key window, and the last visible
        // one wins. The wait's result is discarded, so after 5 seconds with no match the function
        // returns null.
        HZNAlertController *found = nullptr;
        (void)QTest::qWaitFor([&] {
            for (HZNAlertController *c : Window::keyWindow()->findChildren<HZNAlertController *>(QLatin1String(name)))
                if (c->isVisible())
                    found = c;
            return found != nullptr;
        }, 5000);
        return found;
    }

private slots:
    // Runs once before all functions, so the storyboard and class-name lookups in the tests can
    // resolve the money screens.
    void initTestCase()
    {
        setUpApp();
        registerMoneyScreens();
    }

    void cleanup() { TestKit::clearScreen(); }

    void lists()
    {
        start(false);
        BorrowViewController *bills = openBills();
        QVERIFY(bills);
        // The first page holds 10 rows; scrolling to the bottom loads a second page, which brings
        // the count to 20.
        QTRY_COMPARE(bills->lists().at(0)->list()->rowCount(), 10);
        render(u"bills-all"_s, {.withoutOverlays = true});
        bills->lists().at(0)->list()->listView()->scrollToBottom();
        QTRY_COMPARE(bills->lists().at(0)->list()->rowCount(), 20);
        render(u"bills-all-more"_s, {.withoutOverlays = true});
        // The fourth header button switches to list index 3, which may not exist until it is
        // selected, hence the null check before the row count.
        tap(bills->headerView()->buttonArray().at(3));
        QTRY_VERIFY(bills->lists().at(3)->list() && bills->lists().at(3)->list()->rowCount() == 5);
        render(u"bills-refund-applied"_s, {.withoutOverlays = true});

        start(true);
        bills = openBills();
        QVERIFY(bills);
        QTRY_COMPARE(bills->lists().at(0)->list()->rowCount(), 10);
        render(u"bills-sub-merchant"_s, {.withoutOverlays = true});

        start(false);
        // With an empty billList the row count stays 0 whether or not the list has loaded, so the
        // wait is on hasLoaded() instead.
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getBillList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"billList"_s, QJsonArray{}}}));
        bills = openBills();
        QVERIFY(bills);
        QTRY_VERIFY(bills->lists().at(0)->list()->hasLoaded());
        render(u"bills-empty"_s, {.withoutOverlays = true});
    }

    void details_data()
    {
        // One row per bill status; only status 3 goes on past the first picture.
        QTest::addColumn<int>("status");
        QTest::newRow("awaiting") << 1;
        QTest::newRow("credited") << 2;
        QTest::newRow("refund-applied") << 3;
        QTest::newRow("refunded") << 4;
    }
    void details()
    {
        QFETCH(int, status);
        start(false);
        auto *detail = qobject_cast<BillDetailViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"billDetailVC"_s));
        QVERIFY(detail);
        // Every row uses the same bill, so the pictures differ only by status.
        detail->setBillModel(BillModel::billWithDictionary(
            {{u"id"_s, 1003}, {u"status"_s, status}, {u"money"_s, 1234567}, {u"userName"_s, u"王小明"_s},
             {u"userPhone"_s, u"13812345678"_s}, {u"createTime"_s, u"2026-11-28 09:00:16"_s},
             {u"statusTime"_s, u"2026-11-29 10:00:40"_s}, {u"reason"_s, u"商品尺码不合适，申请退款"_s}}));
        m_nav->pushViewController(detail, false);
        QVERIFY(settle(m_nav, 2));
        // The picture is named by the data tag, for example bill-detail-refund-applied for status
        // 3.
        render(u"bill-detail-%1"_s.arg(QString::fromLatin1(QTest::currentDataTag())));
        if (status != 3)
            return;
        tap(detail->btn_AgreeRefund());
        HZNAlertController *confirm = card("confirmRefundAlert");
        QVERIFY(confirm);
        render(u"bill-refund-confirm"_s, {.withoutOverlays = true});
        // The confirm card's send button leads on to the cash-password card, which is looked up by
        // its own object name.
        tap(confirm->sendButton());
        HZNAlertController *password = card("inputCashPasswordAlert");
        QVERIFY(password);
        auto *pop = password->findChild<InputCashPasswordPop *>();
        QVERIFY(pop);
        // Four digits are typed and pictured without being submitted.
        typeOnPad(pop->passwordView()->numberPad(), u"1234"_s);
        render(u"bill-refund-password"_s, {.withoutOverlays = true});
    }

    void wallet()
    {
        start(false);
        // The payword check answers result false before the wallet is pushed, so the wallet loads
        // with that answer.
        m_sandbox->setOverride(u"merchant"_s, u"account/checkPayword"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"result"_s, false}}));
        auto *wallet = qobject_cast<MyWalletViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"myWallteVC"_s));
        QVERIFY(wallet);
        m_nav->pushViewController(wallet, false);
        QVERIFY(settle(m_nav, 2));
        // The wallet is pictured only after its 10 rows, its pay info and its balance text have
        // all appeared.
        QTRY_COMPARE(wallet->list()->rowCount(), 10);
        QTRY_VERIFY(wallet->lbl_PayInfo()->isVisible() && !wallet->lbl_Money()->text().isEmpty());
        render(u"wallet"_s, {.withoutOverlays = true});

        start(true);
        // A sub-merchant with an empty bill list brings up the wallet's empty view; noView() may
        // be null until then.
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getBillList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"billList"_s, QJsonArray{}}}));
        wallet = qobject_cast<MyWalletViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"myWallteVC"_s));
        m_nav->pushViewController(wallet, false);
        QVERIFY(settle(m_nav, 2));
        QTRY_VERIFY(wallet->noView() && wallet->noView()->isVisible());
        render(u"wallet-sub-merchant-empty"_s, {.withoutOverlays = true});
    }

    void cards()
    {
        start(false);
        auto *list = qobject_cast<AddCardsViewController *>(
            CommonHelp::viewControllerWithClassName(u"AddCardsViewController"_s));
        m_nav->pushViewController(list, false);
        QVERIFY(settle(m_nav, 2));
        // Waits for both rows of the card list before a row is selected for the picture.
        QTRY_COMPARE(list->tableView()->numberOfRows(0), 2);
        list->tableView()->selectRow(0, 1);
        render(u"cards-list"_s, {.withoutOverlays = true});

        start(false);
        auto *chooser = qobject_cast<ChooseBankCardViewController *>(
            CommonHelp::viewControllerWithClassName(u"ChooseBankCardViewController"_s));
        BankCardModel current;
        // Only the card id is set on the chooser's last card, and it is set before the push so the
        // chooser already holds it when it loads.
        current.bankCardId = 501;
        chooser->setLastBankCardModel(current);
        m_nav->pushViewController(chooser, false);
        QVERIFY(settle(m_nav, 2));
        QTRY_COMPARE(chooser->tableView()->numberOfRows(0), 2);
        render(u"cards-chooser"_s, {.withoutOverlays = true});
    }

    void binding()
    {
        start(false);
        // Each step's okButton pushes the next step, so the stack depth grows from 2 to 3 and then
        // to 4.
        auto *step1 = qobject_cast<BoundCardViewController1 *>(
            CommonHelp::viewControllerWithStoryboardName(u"Product"_s, u"BoundCardVC1"_s));
        m_nav->pushViewController(step1, false);
        QVERIFY(settle(m_nav, 2));
        type(step1->txt_CardName(), u"6225880112341234"_s);
        tap(step1->btn_Agree());
        render(u"binding-step1"_s, {.withoutOverlays = true});
        tap(step1->okButton());
        QVERIFY(settle(m_nav, 3));
        // The top of the stack is taken as the step 2 type; the QVERIFY fails if it is anything
        // else.
        auto *step2 = topAs<BoundCardViewController2>(m_nav);
        QVERIFY(step2);
        type(step2->txt_Phone(), u"13812345678"_s);
        render(u"binding-step2"_s, {.withoutOverlays = true});
        tap(step2->okButton());
        QVERIFY(settle(m_nav, 4));
        auto *step3 = topAs<BoundCardViewController3>(m_nav);
        QVERIFY(step3);
        type(step3->txt_Captcha(), u"123456"_s);
        render(u"binding-step3"_s, {.withoutOverlays = true});
    }

    // The demonstration top-up sheet over the wallet: at rest, with its bank
    // picker open, and riding on the number pad.
    void topUpPop()
    {
        start(false);
        // Left uncast because the wallet serves only as the backdrop for the sheet.
        auto *wallet = CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"myWallteVC"_s);
        QVERIFY(wallet);
        m_nav->pushViewController(wallet, false);
        QVERIFY(settle(m_nav, 2));
        // QPointer becomes null when the sheet is destroyed, which the final isNull wait relies
        // on.
        QPointer<TopUpPop> pop = new TopUpPop;
        pop->show();
        // The panel is at rest once its bottom edge meets y = 667; for example, a 300-high panel
        // rests at y = 367.
        QTRY_COMPARE(pop->panel()->y(), 667 - pop->panel()->height());
        type(pop->txt_Money(), u"100"_s);
        render(u"topup-pop"_s, {.withoutOverlays = true});

        QTest::mouseClick(pop->btn_SelectBank(), Qt::LeftButton);
        QPointer<ChoosePickerView> picker = pop->bankPickerView();
        QVERIFY(picker);
        // The picker has finished sliding in when its bottom offset reaches 0.
        QTRY_COMPARE(picker->bottomOffset(), 0);
        picker->pickerView()->selectRow(1, 0, false);
        render(u"topup-pop-picker"_s, {.withoutOverlays = true});
        QTest::mouseClick(picker->btn_Done(), Qt::LeftButton);
        // Tapping Done destroys the picker, and the QPointer clears.
        QTRY_VERIFY(picker.isNull());

        // The tap brings up the keyboard, whose number pad then takes three digits.
        pop->tap();
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        typeOnPad(pop->passwordView()->numberPad(), u"123"_s);
        render(u"topup-pop-password"_s, {.withoutOverlays = true});
        pop->dismiss();
        // Dismissing the sheet destroys it, so the next function starts without it.
        QTRY_VERIFY(pop.isNull());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
APP_TEST_MAIN(BillScreens)
#include "scr_bills.moc"
