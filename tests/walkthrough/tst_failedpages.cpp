/*
 * Drives each paged list screen into a failed first page against the sandbox, then checks that the
 * failed state replaces a blank list and that its retry button loads the rows. The data table
 * pairs a screen with the merchant to start as, the server and path its first page reads, and the
 * failure the sandbox serves there. failedFirstPage installs that failure and opens the screen
 * through open, which hands back the screen's PagedList. It waits for the request before checking
 * the failed view. The sandbox session is started before each row and finished after it, and
 * overrides and the request log are cleared before the retry so only the second read is counted.
 */
#include "ScreensKit.h"
#include "support/TestMain.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/vouchers/RedPacketViewController.h"
#include "merchant/messages/InfoCenterEditViewController.h"
#include "merchant/MerchantScreens.h"
#include "money/BillViewController.h"
#include "money/BorrowViewController.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/mall/ScoreParentController.h"
#include "rewards/mall/ScoreViewController.h"
#include "ui/BaseButton.h"
#include "ui/PagedList.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registers SandboxOverride as a metatype so the data table can hold it in a column and QFETCH can
// copy it back out.
Q_DECLARE_METATYPE(SandboxOverride)

// A paged list whose first page failed is never a blank screen: the failed
// state lies over the rows area, in the look of the empty states, and its
// "重新加载" asks again. Through the real screens against the sandbox.
class TestFailedPages : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // The list screen named in the table, pushed over an opener; its list.
    static PagedList *open(const QString &which)
    {
        NavigationController *stack = ScreensKit::openerStack();
        ViewController *screen = nullptr;
        if (which == u"repayment bills")
            screen = CommonHelp::viewControllerWithClassName(CreditScreens::kFlitBillsViewController);
        else if (which == u"merchant bills")
            screen = CommonHelp::viewControllerWithClassName(u"BorrowViewController"_s);
        else if (which == u"vouchers")
            screen = CommonHelp::viewControllerWithClassName(CreditScreens::kRedPacketViewController);
        else if (which == u"messages")
            screen = CommonHelp::viewControllerWithClassName(AppScreenNames::kInfoCenterEditViewController);
        else if (which == u"points records")
            screen = new ScoreViewController;
        else if (which == u"my prizes")
            screen = new MePrizeListViewController;
        // A push that fails yields no list, so the caller's QVERIFY(list) fails the row instead of
        // reaching into a missing screen.
        if (!ScreensKit::push<ViewController>(stack, screen))
            return nullptr;
        // Each screen keeps its PagedList behind a different accessor, so the screen is probed
        // with qobject_cast, which gives nullptr for any other type, until one matches.
        if (auto *bills = qobject_cast<FlitBillsViewController *>(screen))
            return bills->list();
        // These screens hold several lists; value(0) yields nullptr on an empty collection, so
        // constFirst is reached only when a first list exists, and that first list is the one
        // checked.
        if (auto *bills = qobject_cast<BorrowViewController *>(screen))
            return bills->lists().value(0) ? bills->lists().constFirst()->list() : nullptr;
        if (auto *reds = qobject_cast<RedPacketViewController *>(screen))
            return reds->tableView();
        if (auto *messages = qobject_cast<InfoCenterEditViewController *>(screen))
            return messages->list();
        if (auto *scores = qobject_cast<ScoreViewController *>(screen))
            return scores->lists().value(0) ? scores->lists().constFirst()->list() : nullptr;
        if (auto *prizes = qobject_cast<MePrizeListViewController *>(screen))
            return prizes->list();
        return nullptr;
    }

private slots:
    void initTestCase() { ScreensKit::setUpApp(); }

    // Every row starts a fresh sandbox session, and cleanup's QVERIFY fails the row whenever
    // finish reports false.
    void init() { ScreensKit::start(m_sandbox); }

    void cleanup() { QVERIFY(ScreensKit::finish()); }

    void failedFirstPage_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("merchant");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SandboxOverride>("failure");
        // A refusal is a well-formed JSON answer with a nonzero status and a message, so the
        // screen has to treat an application status as failure, not only a lost connection.
        const SandboxOverride refused = SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"查询失败"_s}});
        const SandboxOverride dropped = SandboxOverride::drop();
        // The sandbox's new merchant has no bills to show: "账单查询失败".
        QTest::newRow("repayment bills, refused") << u"repayment bills"_s << 10088 << u"opi"_s
                                                  << u"merchant/getBillList"_s << SandboxOverride();
        QTest::newRow("repayment bills, dropped") << u"repayment bills"_s << 10086 << u"opi"_s
                                                  << u"merchant/getBillList"_s << dropped;
        QTest::newRow("merchant bills") << u"merchant bills"_s << 10086 << u"merchant"_s
                                        << u"merchant/getBillList"_s << dropped;
        QTest::newRow("points records") << u"points records"_s << 10086 << u"app"_s << u"points/getPointsRecord"_s
                                        << refused;
        QTest::newRow("my prizes") << u"my prizes"_s << 10086 << u"app"_s << u"points/entityGoodsList"_s
                                   << dropped;
        QTest::newRow("vouchers") << u"vouchers"_s << 10086 << u"app"_s << u"red/getUnusedRedList"_s
                                  << SandboxOverride::httpError(500);
        QTest::newRow("messages") << u"messages"_s << 10086 << u"merchant"_s << u"message/getMessage"_s
                                  << refused;
    }

    void failedFirstPage()
    {
        QFETCH(QString, which);
        QFETCH(int, merchant);
        QFETCH(QString, server);
        QFETCH(QString, path);
        QFETCH(SandboxOverride, failure);
        // Starts again as the row's merchant, over the default start made by init.
        ScreensKit::start(m_sandbox, {.id = merchant});
        // The sandbox's own answer when the table gives none.
        if (failure.dropConnection || !failure.body.isEmpty() || failure.httpStatus != 200)
            m_sandbox->setOverride(server, path, failure);
        PagedList *list = open(which);
        QVERIFY(list);
        // Waiting for exactly one request on the row's path and then for a quiet network lets the
        // failed reply reach the screen before its state is read.
        QVERIFY(UserMoves::waitForRequests(m_sandbox, server, path, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());

        QTRY_VERIFY(list->hasFailed());
        auto *failed = qobject_cast<NoInfoView *>(list->failedView());
        QVERIFY(failed);
        QTRY_VERIFY(failed->isVisible());
        // The empty state must be absent or hidden, so the failed and empty states never show
        // together.
        QVERIFY(!list->emptyView() || !list->emptyView()->isVisible());
        QCOMPARE(failed->lbl_Title()->text(), u"加载失败了~~"_s);
        QCOMPARE(failed->iconName(), u"loadFailed"_s);
        QVERIFY(failed->icon()->isVisible());
        BaseButton *retry = failed->actionButton();
        QVERIFY(retry && retry->isVisible());
        QCOMPARE(retry->objectName(), u"btn_Retry"_s);

        // Asked again once the server answers: the rows, no failed state.
        m_sandbox->clearOverrides();
        TestKit::signIn();
        // Clearing the log makes the next wait count only the retry's request, not the failed one.
        m_sandbox->clearRequests();
        UserMoves::tap(retry);
        QVERIFY(UserMoves::waitForRequests(m_sandbox, server, path, 1));
        // Polled because the rows arrive asynchronously after the retry; only then are the failed
        // view and hasFailed expected to be cleared.
        QTRY_VERIFY(list->rowCount() > 0);
        QVERIFY(!failed->isVisible());
        QVERIFY(!list->hasFailed());
    }
};

APP_TEST_MAIN(TestFailedPages)
#include "tst_failedpages.moc"
