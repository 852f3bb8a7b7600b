// Pictures of the borrowing screens on the sandbox, for review by eye.
#include "credit/CreditPictures.h"
#include "credit/borrow/BorrowTestKit.h"

#include "credit/borrow/BorrowApplyViewController.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"

using namespace BorrowTestKit;
using namespace CashTestHelp;

// Takes pictures of the borrowing form, its term picker and the result page, using CreditPictures'
// push and render on the sandbox.
class BorrowScreens : public CreditPictures
{
    Q_OBJECT

private slots:
    // Screens are registered, the status overlays installed and the sandbox customer signed in
    // once for the whole run.
    void initTestCase() { setUpPictures(); }

    void cleanup() { TestKit::clearScreen(); }

    void borrowing()
    {
        start();
        auto *form = push<BorrowApplyTableViewController>(CreditScreens::kBorrowApplyTableViewController);
        QVERIFY(form);
        // The default sandbox customer has 5000 available, shown before the first picture.
        QTRY_COMPARE(form->lbl_AvailableCredit()->text(), u"5000"_s);
        render(u"borrow-form"_s);
        enterAmount(form, u"2500"_s);
        QVERIFY(pick(form, true, 1) && pick(form, false, 0));
        tap(form->btn_Agree());
        QTRY_COMPARE(form->lbl_Price()->text(), u"60.5"_s);
        render(u"borrow-form-filled"_s);
        QVERIFY(ChooserTestKit::tapRow(form, 1, 0));
        render(u"borrow-term-picker"_s);
        tap(form->borrowPickerView()->btn_Cancel());
        QTRY_VERIFY(!form->borrowPickerView());
        // The clock is made manual before submitting, so the delay before the result page is run
        // out by runOutScreenDelays instead of waited for.
        ManualClockScope clock;
        tap(form->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        // Depth 3 is opener, form and result page.
        QVERIFY(settle(m_nav, 3));
        render(u"borrow-result"_s);
    }

    // 13700137000 has 80 left, below the smallest amount.
    void borrowingBelowTheSmallestAmount()
    {
        start();
        TestKit::signIn({.id = 10088});
        auto *form = push<BorrowApplyTableViewController>(CreditScreens::kBorrowApplyTableViewController);
        QVERIFY(form);
        QTRY_COMPARE(form->lbl_AvailableCredit()->text(), u"80"_s);
        render(u"borrow-form-below-smallest"_s);
        // The default customer is signed in again so later tests do not inherit customer 10088.
        TestKit::signIn();
    }
};

APP_TEST_MAIN(BorrowScreens)
#include "scr_borrow.moc"
