#include "rewards/mall/RewardsTestKit.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"

#include "controls/JYWCoverView.h"
#include "net/StatusPresenter.h"
#include "rewards/addresses/AddressChooseCompleteViewController.h"
#include "rewards/mall/HotForViewController.h"
#include "rewards/mall/IntegralTapView.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/IntegrateView.h"
#include "rewards/mall/LotteryViewController.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/mall/MoreIntegralViewController.h"
#include "rewards/mall/PointsForDetailView.h"
#include "rewards/mall/PopularLotteryViewController.h"
#include "rewards/mall/PrizeDetailsViewController.h"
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
    NavigationController *m_nav = nullptr;
    ViewController *m_opener = nullptr;

    void start(double points = 1280)
    {
        m_sandbox->clearOverrides();
        signInWithPoints(points);
        m_nav = stackWithOpener(&m_opener);
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"addressList"_s, QJsonArray()}}));
    }

    template <typename Screen>
    Screen *push(Screen *screen)
    {
        return CommonHelp::pushScreen(m_nav->topViewController(), screen, false) && settle(m_nav, 2) ? screen : nullptr;
    }

    PointsForDetailView *popupAfterConfirm(qint64 goodsId, qint64 type, qint64 access, qint64 points, const QString &name)
    {
        PrizeDetailsViewController *details
            = PrizeDetailsViewController::open(m_opener, goods(goodsId, type, access, points, GoodsModel::kRunning, name));
        if (!details || !settle(m_nav, 2))
            return nullptr;
        UserMoves::tap(details->btn_Confirm());
        PointsForDetailView *view = nullptr;
        (void)QTest::qWaitFor([&] { return (view = Window::keyWindow()->findChild<PointsForDetailView *>()); }, 5000);
        return view;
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
        auto *mall = qobject_cast<IntegralViewController *>(
            CommonHelp::pushRegistered(m_opener, RewardsScreens::kIntegralStoryboard, RewardsScreens::kIntegralViewController,
                                       {}, false));
        QVERIFY(mall && settle(m_nav, 2));
        QTRY_COMPARE(mall->hotFor()->goods().size(), 4);
        QTRY_COMPARE(mall->popularLottery()->goods().size(), 4);
        TestKit::render(u"mall"_s);
        mall->tableView()->verticalScrollBar()->setValue(mall->tableView()->verticalScrollBar()->maximum());
        TestKit::render(u"mall-bottom"_s);
        mall->tableView()->verticalScrollBar()->setValue(0);
        QTest::mouseClick(mall->integralRulesView(), Qt::LeftButton);
        QTRY_VERIFY(mall->integrateView());
        TestKit::render(u"mall-sign-in"_s);
        mall->integrateView()->hiddenInPoint(QPoint(187, 300), [] { JYWCoverView::dismiss(); });
        QTRY_VERIFY(!mall->integrateView());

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
        QVERIFY(exchange->list()->loadMore());
        QVERIFY(waitRows(exchange->list(), 13));
        exchange->list()->listView()->scrollToBottom();
        TestKit::render(u"exchange-list-end"_s);

        start();
        auto *lottery = push(new LotteryViewController);
        QVERIFY(lottery);
        QVERIFY(waitRows(lottery->list(), 4));
        TestKit::render(u"lottery-list"_s);
    }

    void details()
    {
        start(150);
        GoodsModel cup = goods(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, GoodsModel::kRunning,
                               u"澄禾马克杯"_s);
        cup.assistant = u"陶瓷定制 350ml，适合办公与居家使用"_s;
        cup.count = 8;
        cup.bigImage = m_sandbox->baseUrl() + u"root/goods/cup.png"_s;
        cup.infoUrl = m_sandbox->baseUrl() + u"root/goods/info.html"_s;
        PrizeDetailsViewController *details = PrizeDetailsViewController::open(m_opener, cup);
        QVERIFY(details && settle(m_nav, 2));
        QTRY_VERIFY_WITH_TIMEOUT(details->webViewH() > 50, 20000);
        TestKit::render(u"prize-details-short"_s);

        start();
        GoodsModel soldOut = cup;
        soldOut.accessGoodsType = GoodsModel::kLottery;
        soldOut.markType = GoodsModel::kSoldOut;
        soldOut.count = 0;
        soldOut.infoUrl.clear();
        details = PrizeDetailsViewController::open(m_opener, soldOut);
        QVERIFY(details && settle(m_nav, 2));
        TestKit::render(u"prize-details-sold-out"_s);
    }

    void popups()
    {
        start();
        PointsForDetailView *view = popupAfterConfirm(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, u"澄禾马克杯"_s);
        QVERIFY(view);
        TestKit::render(u"popup-confirm-exchange"_s);

        start();
        ManualClockScope clock;
        view = popupAfterConfirm(201, GoodsModel::kVirtual, GoodsModel::kLottery, 50, u"10元红包"_s);
        QVERIFY(view);
        TestKit::render(u"popup-confirm-draw"_s);
        UserMoves::tap(view->btn_Immediately());
        QTRY_COMPARE(view->outcome(), PointsForDetailView::Outcome::Failed);
        QTRY_VERIFY(view->btn_VirtualFailAgain()->isEnabled());
        TestKit::render(u"popup-draw-lost"_s);
        setPoints(10);
        m_sandbox->setOverride(u"app"_s, u"merchant/getMerchantInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"merchantInfo"_s, QJsonObject{{u"points"_s, 10}}}}));

        start();
        view = popupAfterConfirm(103, GoodsModel::kVirtual, GoodsModel::kExchange, 100, u"5元红包"_s);
        QVERIFY(view);
        UserMoves::tap(view->btn_Immediately());
        QTRY_COMPARE(view->outcome(), PointsForDetailView::Outcome::Succeeded);
        TestKit::render(u"popup-red-packet-won"_s);

        start();
        auto *physical = new PointsForDetailView;
        physical->setGoodsModel(goods(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, GoodsModel::kRunning));
        physical->setType(PointsForDetailView::kFromAddressChoice);
        QVERIFY(physical->exchangeAndOnlyShowResult());
        clock.advance(PointsForDetailView::kAutoConfirmMs);
        QTRY_COMPARE(physical->outcome(), PointsForDetailView::Outcome::Succeeded);
        TestKit::render(u"popup-exchange-shipped"_s);

        start();
        m_sandbox->setOverride(u"app"_s, u"points/exchange"_s, SandboxOverride::drop());
        view = popupAfterConfirm(103, GoodsModel::kVirtual, GoodsModel::kExchange, 100, u"5元红包"_s);
        QVERIFY(view);
        UserMoves::tap(view->btn_Immediately());
        QTRY_COMPARE(view->outcome(), PointsForDetailView::Outcome::Unknown);
        TestKit::render(u"popup-outcome-unknown"_s);
    }

    // A physical prize's address screens: the default confirmed, the
    // chooser, and the form of a first address with the prize notice.
    void prizeAddress()
    {
        for (int merchant : {kMerchant, kSignedInToday}) {
            signInWithPoints(1280, merchant);
            m_sandbox->clearOverrides();
            m_nav = stackWithOpener(&m_opener);
            PointsForDetailView *view = popupAfterConfirm(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, u"澄禾马克杯"_s);
            QVERIFY(view);
            QVERIFY(UserMoves::waitForNetworkQuiet());
            UserMoves::tap(view->btn_Immediately());
            QVERIFY(settle(m_nav, 3));
            QTRY_VERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
            if (merchant == kSignedInToday) {
                TestKit::render(u"prize-address-form"_s);
                continue;
            }
            auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(m_nav->topViewController());
            QVERIFY(confirm);
            QTRY_VERIFY(confirm->addressCell());
            TestKit::render(u"prize-address-confirm"_s);
            QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton);
            QVERIFY(settle(m_nav, 4));
            TestKit::render(u"prize-address-chooser"_s);
        }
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
        UserMoves::tap(scores->tabView()->buttonArray()[2]);
        QTRY_VERIFY(scores->lists()[2]->list() && scores->lists()[2]->list()->hasLoaded());
        TestKit::render(u"points-records-empty"_s);

        start(4321);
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
        m_sandbox->setOverride(u"app"_s, u"points/entityGoodsList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"entityList"_s, QJsonArray()}}));
        prizes = push(new MePrizeListViewController);
        QVERIFY(prizes);
        QTRY_VERIFY(prizes->list()->hasLoaded());
        TestKit::render(u"my-prizes-empty"_s);

        start();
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
        m_sandbox->setOverride(u"public"_s, u"goods"_s, SandboxOverride::httpError(500));
        auto *mall = qobject_cast<IntegralViewController *>(
            CommonHelp::pushRegistered(m_opener, RewardsScreens::kIntegralStoryboard, RewardsScreens::kIntegralViewController,
                                       {}, false));
        QVERIFY(mall && settle(m_nav, 2));
        QTRY_VERIFY(mall->hotFor()->failedView() && mall->popularLottery()->failedView());
        QTRY_COMPARE(mall->imageArray().size(), 2);
        TestKit::render(u"mall-previews-failed"_s, {.withoutOverlays = true});
        mall->tableView()->verticalScrollBar()->setValue(mall->tableView()->verticalScrollBar()->maximum());
        TestKit::render(u"mall-previews-failed-bottom"_s, {.withoutOverlays = true});
    }
};

APP_TEST_MAIN(RewardsScreensPictures)
#include "scr_rewards.moc"
