/*
 * Renders named pictures of the points mall's screens against a sandbox server. initTestCase sets
 * up the app and registers the rewards screens before any slot runs. Each slot calls start to open
 * a fresh navigation stack with a given points balance, then pushes a screen. It waits for rows, a
 * loaded state or a failed state before calling TestKit::render. Overrides and handlers set on
 * m_sandbox after start change the answers of chosen endpoints. cleanup clears the screen after
 * every slot.
 */
#include "rewards/RewardsTestKit.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"

#include "controls/JYWCoverView.h"
#include "net/StatusPresenter.h"
#include "rewards/mall/HotForViewController.h"
#include "rewards/mall/IntegralTapView.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/IntegrateView.h"
#include "rewards/mall/LotteryViewController.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/mall/MoreIntegralViewController.h"
#include "rewards/mall/PopularLotteryViewController.h"
#include "rewards/mall/ScoreParentController.h"
#include "rewards/mall/ScoreViewController.h"
#include "ui/BaseButton.h"
#include "ui/LoadingOverlay.h"
#include "ui/SheetHost.h"
#include "ui/UrlImageLoader.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QListView>
#include <QScrollBar>

using namespace RewardsTestKit;
using namespace Qt::StringLiterals;

// Pictures of the points mall's screens on the sandbox, for review by eye.
class RewardsScreensPictures : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // m_nav and m_opener are set by each call to start and replaced by the next one.
    NavigationController *m_nav = nullptr;
    ViewController *m_opener = nullptr;

    void start(double points = 1280) { m_nav = startPictures(m_sandbox, &m_opener, points); }

    template <typename Screen>
    Screen *push(Screen *screen)
    {
        // Returns the screen only if pushScreen succeeded and settle(m_nav, 2) holds. Otherwise it
        // returns null, so the caller's QVERIFY fails.
        return CommonHelp::pushScreen(m_nav->topViewController(), screen, false) && settle(m_nav, 2) ? screen : nullptr;
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        registerRewardsScreens();
    }

    void cleanup() { clearScreen(); }

    void mall()
    {
        start();
        // The mall is opened through its registered storyboard keys, not constructed directly.
        auto *mall = qobject_cast<IntegralViewController *>(
            CommonHelp::pushRegistered(m_opener, RewardsScreens::kIntegralStoryboard, RewardsScreens::kIntegralViewController,
                                       {}, false));
        QVERIFY(mall && settle(m_nav, 2));
        // Both previews must hold four goods before the first picture is taken.
        QTRY_COMPARE(mall->hotFor()->goods().size(), 4);
        QTRY_COMPARE(mall->popularLottery()->goods().size(), 4);
        TestKit::render(u"mall"_s);
        mall->tableView()->verticalScrollBar()->setValue(mall->tableView()->verticalScrollBar()->maximum());
        TestKit::render(u"mall-bottom"_s);
        // The view is scrolled back to the top before integralRulesView is tapped.
        mall->tableView()->verticalScrollBar()->setValue(0);
        QTest::mouseClick(mall->integralRulesView(), Qt::LeftButton);
        QTRY_VERIFY(mall->integrateView());
        TestKit::render(u"mall-sign-in"_s);
        // Closes the sign-in view by a point inside it, with a callback that dismisses
        // JYWCoverView, then waits until the mall no longer holds the view.
        mall->integrateView()->hiddenInPoint(QPoint(187, 300), [] { JYWCoverView::dismiss(); });
        QTRY_VERIFY(!mall->integrateView());

        // Signs in as kSignedInToday and sets the balance back to 1280. The same tap then shows
        // the signed-in state for mall-sign-in-done.
        TestKit::signIn({.id = kSignedInToday});
        setPoints(1280);
        QTest::mouseClick(mall->integralRulesView(), Qt::LeftButton);
        QTRY_VERIFY(mall->integrateView());
        TestKit::render(u"mall-sign-in-done"_s);
    }

    void lists()
    {
        start();
        auto *exchange = push(new MoreIntegralViewController);
        QVERIFY(exchange);
        QVERIFY(waitRows(exchange->list(), 10));
        TestKit::render(u"exchange-list"_s);
        // loadMore asks for the next page, which brings the list from 10 to 13 rows.
        QVERIFY(exchange->list()->loadMore());
        QVERIFY(waitRows(exchange->list(), 13));
        exchange->list()->listView()->scrollToBottom();
        TestKit::render(u"exchange-list-end"_s);

        // A new start gives the lottery list a fresh navigation stack.
        start();
        auto *lottery = push(new LotteryViewController);
        QVERIFY(lottery);
        QVERIFY(waitRows(lottery->list(), 4));
        TestKit::render(u"lottery-list"_s);
    }

    void records()
    {
        start(4321);
        auto *scores = push(new ScoreViewController);
        QVERIFY(scores);
        QVERIFY(waitRows(scores->lists()[0]->list(), 10));
        TestKit::render(u"points-records"_s);
        // A merchant who has spent nothing yet.
        m_sandbox->setHandler(u"app"_s, u"points/getPointsRecord"_s, [this](const SandboxRequest &request) {
            if (request.json.value(u"flag"_s).toInt() == 2)
                return SandboxOverride::json({{u"status"_s, 0}, {u"recordList"_s, QJsonArray()}});
            return m_sandbox->fixtureAnswer(request);
        });
        // Tapping the third tab loads the list at index 2. The loop waits until that list exists
        // and has loaded.
        UserMoves::tap(scores->tabView()->buttonArray()[2]);
        QTRY_VERIFY(scores->lists()[2]->list() && scores->lists()[2]->list()->hasLoaded());
        TestKit::render(u"points-records-empty"_s);

        start(4321);
        // The override is set before the push, so the very first load of the records fails.
        m_sandbox->setOverride(u"app"_s, u"points/getPointsRecord"_s, SandboxOverride::httpError(500));
        scores = push(new ScoreViewController);
        QVERIFY(scores);
        QTRY_VERIFY(scores->lists()[0]->list()->hasFailed());
        TestKit::render(u"points-records-failed"_s, {.withoutOverlays = true});
    }

    void prizes()
    {
        start();
        auto *prizes = push(new MePrizeListViewController);
        QVERIFY(prizes);
        QVERIFY(waitRows(prizes->list(), 10));
        TestKit::render(u"my-prizes"_s);

        start(860);
        // An empty entityList gives a loaded list with no rows, pictured as my-prizes-empty.
        m_sandbox->setOverride(u"app"_s, u"points/entityGoodsList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"entityList"_s, QJsonArray()}}));
        prizes = push(new MePrizeListViewController);
        QVERIFY(prizes);
        QTRY_VERIFY(prizes->list()->hasLoaded());
        TestKit::render(u"my-prizes-empty"_s);

        start();
        // With the request dropped, the list must reach its failed state.
        m_sandbox->setOverride(u"app"_s, u"points/entityGoodsList"_s, SandboxOverride::drop());
        prizes = push(new MePrizeListViewController);
        QVERIFY(prizes);
        QTRY_VERIFY(prizes->list()->hasFailed());
        TestKit::render(u"my-prizes-failed"_s, {.withoutOverlays = true});
    }

    // Both previews of the mall under a failed answer.
    void mallPreviewsFailed()
    {
        start();
        // The public goods endpoint answers 500, so both previews come up failed.
        m_sandbox->setOverride(u"public"_s, u"goods"_s, SandboxOverride::httpError(500));
        auto *mall = qobject_cast<IntegralViewController *>(
            CommonHelp::pushRegistered(m_opener, RewardsScreens::kIntegralStoryboard, RewardsScreens::kIntegralViewController,
                                       {}, false));
        QVERIFY(mall && settle(m_nav, 2));
        QTRY_VERIFY(mall->hotFor()->failedView() && mall->popularLottery()->failedView());
        // The picture is taken only once imageArray holds two entries.
        QTRY_COMPARE(mall->imageArray().size(), 2);
        TestKit::render(u"mall-previews-failed"_s, {.withoutOverlays = true});
        mall->tableView()->verticalScrollBar()->setValue(mall->tableView()->verticalScrollBar()->maximum());
        TestKit::render(u"mall-previews-failed-bottom"_s, {.withoutOverlays = true});
    }
};

APP_TEST_MAIN(RewardsScreensPictures)
#include "scr_rewards.moc"
