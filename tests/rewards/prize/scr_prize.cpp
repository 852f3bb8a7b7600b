/*
 * Renders pictures of the prize screens on the sandbox for review by eye. Each slot builds a fresh
 * navigation stack with start(), which replaces m_nav and m_opener, opens the prize details over
 * the opener and saves each state with TestKit::render under its own name. popupAfterConfirm is
 * the shared way from the details to the exchange and draw popup. prizeAddress builds its stacks
 * itself, once per merchant, and follows the popup on to the address screens.
 */
#include "rewards/RewardsTestKit.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"

#include "rewards/prize/AddressChooseCompleteViewController.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "ui/BaseButton.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>

using namespace RewardsTestKit;
using namespace Qt::StringLiterals;

// Pictures of the prize road on the sandbox (the details, the exchange and
// draw popup, the prize's address screens), for review by eye.
class PrizeScreensPictures : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;
    ViewController *m_opener = nullptr;

    // Every picture starts from a new stack signed in with these points; 1280 unless the slot
    // gives fewer.
    void start(double points = 1280) { m_nav = startPictures(m_sandbox, &m_opener, points); }

    // Opens the details of the goods built from these values and waits for a stack of two screens.
    // It then taps the confirm button and looks up to 5 s for the popup on the key window.
    PointsForDetailView *popupAfterConfirm(qint64 goodsId, qint64 type, qint64 access, qint64 points, const QString &name)
    {
        PrizeDetailsViewController *details
            = RewardsScreens::openPrizeDetails(m_opener, goods(goodsId, type, access, points, GoodsModel::kRunning, name));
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

    // Each slot leaves its screens up; they are cleared before the next one builds its own.
    void cleanup() { clearScreen(); }

    void details()
    {
        start(150);
        GoodsModel cup = goods(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, GoodsModel::kRunning,
                               u"澄禾马克杯"_s);
        cup.assistant = u"陶瓷定制 350ml，适合办公与居家使用"_s;
        cup.count = 8;
        cup.bigImage = m_sandbox->baseUrl() + u"root/goods/cup.png"_s;
        cup.infoUrl = m_sandbox->baseUrl() + u"root/goods/info.html"_s;
        PrizeDetailsViewController *details = RewardsScreens::openPrizeDetails(m_opener, cup);
        QVERIFY(details && settle(m_nav, 2));
        // Waits up to 20 s for the description page to reach more than 50 in height, so the
        // picture shows it loaded.
        QTRY_VERIFY_WITH_TIMEOUT(details->webViewH() > 50, 20000);
        TestKit::render(u"prize-details-short"_s);

        start();
        // The copy keeps the cup's texts and image but becomes a sold-out draw with no stock. With
        // no infoUrl there is no page to wait for.
        GoodsModel soldOut = cup;
        soldOut.accessGoodsType = GoodsModel::kLottery;
        soldOut.markType = GoodsModel::kSoldOut;
        soldOut.count = 0;
        soldOut.infoUrl.clear();
        details = RewardsScreens::openPrizeDetails(m_opener, soldOut);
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
        // From here to the end of the slot, time moves only by clock.advance, so the popup's own
        // timed steps wait for the test.
        ManualClockScope clock;
        view = popupAfterConfirm(201, GoodsModel::kVirtual, GoodsModel::kLottery, 50, u"10元红包"_s);
        QVERIFY(view);
        TestKit::render(u"popup-confirm-draw"_s);
        UserMoves::tap(view->btn_Immediately());
        QTRY_COMPARE(view->outcome(), PointsForDetailView::Outcome::Failed);
        // The retry button is enabled only after some time, so the lost picture waits for it.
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
        // A popup made without the details, as the address choice opens it.
        // exchangeAndOnlyShowResult shows it with no confirmation, and the exchange goes once
        // kAutoConfirmMs has passed on the clock.
        auto *physical = new PointsForDetailView;
        physical->setGoodsModel(goods(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, GoodsModel::kRunning));
        physical->setType(PointsForDetailView::kFromAddressChoice);
        QVERIFY(physical->exchangeAndOnlyShowResult());
        clock.advance(PointsForDetailView::kAutoConfirmMs);
        QTRY_COMPARE(physical->outcome(), PointsForDetailView::Outcome::Succeeded);
        TestKit::render(u"popup-exchange-shipped"_s);

        start();
        // A dropped connection on the exchange leaves its outcome Unknown, not a loss.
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
            // The overrides of earlier slots are cleared, so this merchant's addresses come from
            // the sandbox's own answers.
            m_sandbox->clearOverrides();
            m_nav = stackWithOpener(&m_opener);
            PointsForDetailView *view = popupAfterConfirm(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, u"澄禾马克杯"_s);
            QVERIFY(view);
            // The popup's button is tapped only once the details' requests have ended.
            QVERIFY(UserMoves::waitForNetworkQuiet());
            UserMoves::tap(view->btn_Immediately());
            QVERIFY(settle(m_nav, 3));
            QTRY_VERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
            // For kSignedInToday the screen after the popup is pictured as the address form, and
            // the confirmation and chooser are skipped.
            if (merchant == kSignedInToday) {
                TestKit::render(u"prize-address-form"_s);
                continue;
            }
            auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(m_nav->topViewController());
            QVERIFY(confirm);
            // The confirmation is pictured only once its address cell exists.
            QTRY_VERIFY(confirm->addressCell());
            TestKit::render(u"prize-address-confirm"_s);
            // The cell at (0, 1) opens the chooser as the fourth screen on the stack.
            QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton);
            QVERIFY(settle(m_nav, 4));
            TestKit::render(u"prize-address-chooser"_s);
        }
    }
};

APP_TEST_MAIN(PrizeScreensPictures)
#include "scr_prize.moc"
