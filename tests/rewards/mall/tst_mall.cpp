#include "support/LostAnswer.h"
#include "rewards/RewardsTestKit.h"
#include "support/TestMain.h"

#include "controls/JYWCoverView.h"
#include "controls/NoInfoView.h"
#include "rewards/mall/GoodsCardCell.h"
#include "rewards/mall/GoodsStripViewController.h"
#include "rewards/mall/HotForCell.h"
#include "rewards/mall/HotForFlowLayout.h"
#include "rewards/mall/HotForViewController.h"
#include "rewards/mall/IntegralFooterView.h"
#include "rewards/mall/IntegralTapView.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/IntegrateView.h"
#include "rewards/mall/LotteryViewController.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/mall/MoreIntegralViewController.h"
#include "rewards/mall/PopularLotteryViewController.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "rewards/mall/ScoreViewController.h"
#include "rewards/mall/UserPoints.h"
#include "ui/Palette.h"
#include "ui/Window.h"
#include "ui/LeftBottomCornerRoundButton.h"
#include "ui/ProblemDetailsViewController.h"
#include "ui/ScreenMetrics.h"
#include "ui/TableView.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace RewardsTestKit;
using namespace Qt::StringLiterals;

// The points mall's home: its sizes by width class, the banner, the two
// goods previews with their requests and empty cells, the daily check-in with
// its popup and cover, and where each of its areas leads; against the
// sandbox's mall fixtures.
class TestMall : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    IntegralViewController *openMall()
    {
        clearScreen();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        signInWithPoints(1280);
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(&opener);
        auto *mall = qobject_cast<IntegralViewController *>(
            CommonHelp::pushRegistered(opener, RewardsScreens::kIntegralStoryboard, RewardsScreens::kIntegralViewController));
        if (!mall || !settle(m_nav, 2))
            return nullptr;
        return mall;
    }

    QList<SandboxRequest> goodsRequests(int type)
    {
        QList<SandboxRequest> found;
        for (const SandboxRequest &r : m_sandbox->requestsTo(u"public"_s, u"goods"_s))
            if (r.json.value(u"type"_s).toInt() == type)
                found << r;
        return found;
    }

    static QJsonObject goodsDict(int id, qint64 endCountdown)
    {
        return {{u"goodsId"_s, id}, {u"name"_s, u"商品%1"_s.arg(id)}, {u"assistant"_s, u"副标题"_s}, {u"points"_s, 100},
                {u"count"_s, 9}, {u"type"_s, 1}, {u"startDate"_s, u"2020-01-01 10:00"_s}, {u"countDown"_s, 1},
                {u"endCountdown"_s, endCountdown}};
    }

    static SandboxOverride goodsAnswer(const QJsonArray &list)
    {
        return SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"goodsList"_s, list}});
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        registerRewardsScreens();
    }

    void cleanup()
    {
        // What a test left on its way (the points read again as the mall
        // came back) ends before the next one counts its requests.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        clearScreen();
    }

    // Every size of the mall by the three width classes.
    void sizesByWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("banner");
        QTest::addColumn<double>("pointsRow");
        QTest::addColumn<double>("grid");
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<double>("cellHeight");
        QTest::addColumn<double>("insetBottom");
        QTest::addColumn<double>("iconH");
        QTest::newRow("320") << 320.0 << 96.42666666666668 << 46.93333333333334 << 279.46666666666667 << 137.5
                             << 123.73333333333333 << 8.533333333333333 << 85.33333333333334;
        QTest::newRow("375") << 375.0 << 113.0 << 55.0 << 322.0 << 165.0 << 145.0 << 10.0 << 100.0;
        QTest::newRow("414") << 414.0 << 124.752 << 60.72 << 352.16 << 184.5 << 160.08 << 11.04 << 110.4;
    }
    void sizesByWidth()
    {
        QFETCH(double, width);
        QFETCH(double, banner);
        QFETCH(double, pointsRow);
        QFETCH(double, grid);
        QFETCH(double, cellWidth);
        QFETCH(double, cellHeight);
        QFETCH(double, insetBottom);
        QFETCH(double, iconH);
        ScreenMetrics::ScreenWidthScope scope(width);
        auto near = [](double a, double b) { return qAbs(a - b) < 1e-6; };
        QVERIFY(near(IntegralViewController::rowHeight(0, 0), banner));
        QVERIFY(near(IntegralViewController::rowHeight(0, 1), pointsRow));
        QVERIFY(near(IntegralViewController::rowHeight(1, 1), grid));
        QVERIFY(near(IntegralViewController::rowHeight(2, 1), 142));
        QVERIFY(near(HotForFlowLayout::itemSize(width).width(), cellWidth));
        QVERIFY(near(HotForFlowLayout::itemSize(width).height(), cellHeight));
        QVERIFY(near(HotForFlowLayout::sectionInset(width).bottom(), insetBottom));
        QVERIFY(near(HotForCell::iconH(), iconH));
    }

    // A preview whose goods did not come says so over its cells, never four
    // placeholders that wait for nothing; "重新加载" asks again.
    void aFailedPreviewSaysSoAndAsksAgain()
    {
        clearScreen();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        m_sandbox->setOverride(u"public"_s, u"goods"_s, SandboxOverride::httpError(500));
        signInWithPoints(1280);
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(&opener);
        auto *mall = qobject_cast<IntegralViewController *>(
            CommonHelp::pushRegistered(opener, RewardsScreens::kIntegralStoryboard, RewardsScreens::kIntegralViewController));
        QVERIFY(mall && settle(m_nav, 2));
        QVERIFY(QTest::qWaitFor([&] { return goodsRequests(2).size() == 1 && goodsRequests(1).size() == 1; }, 5000));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        for (GoodsStripViewController *strip :
             std::initializer_list<GoodsStripViewController *>{mall->hotFor(), mall->popularLottery()}) {
            NoInfoView *failed = strip->failedView();
            QVERIFY2(failed, strip->metaObject()->className());
            QVERIFY(failed->isVisible());
            QCOMPARE(failed->geometry(), strip->rect());
            QCOMPARE(failed->lbl_Title()->text(), u"加载失败了~~"_s);
            QVERIFY(failed->actionButton()->isVisible());
            QVERIFY(strip->rect().contains(failed->actionButton()->geometry()));
        }

        m_sandbox->clearOverrides();
        QTest::mouseClick(mall->popularLottery()->failedView()->actionButton(), Qt::LeftButton);
        QVERIFY(waitForRequests(m_sandbox, u"public"_s, u"goods"_s, 3));
        QTRY_COMPARE(mall->popularLottery()->goods().size(), 4);
        QVERIFY(!mall->popularLottery()->failedView());
        QCOMPARE(goodsRequests(1).size(), 2);
        QVERIFY(mall->hotFor()->failedView());
    }

    // Loading asks for the banner and for each preview once; the previews
    // ask the public server for four goods of their kind without the
    // session, and ask again whenever the mall shows again.
    void loadingAsksForBannerAndPreviews()
    {
        IntegralViewController *mall = openMall();
        QVERIFY(mall);
        QVERIFY(QTest::qWaitFor([&] { return goodsRequests(2).size() == 1 && goodsRequests(1).size() == 1; }, 5000));
        QVERIFY(waitForRequests(m_sandbox, u"public"_s, u"pointsAd"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(goodsRequests(2).size(), 1);
        const QJsonObject body = goodsRequests(2).first().json;
        QCOMPARE(body, (QJsonObject{{u"type"_s, 2}, {u"page"_s, 1}, {u"count"_s, 4}}));
        QCOMPARE(goodsRequests(1).first().json, (QJsonObject{{u"type"_s, 1}, {u"page"_s, 1}, {u"count"_s, 4}}));
        QCOMPARE(m_sandbox->requestsTo(u"public"_s, u"pointsAd"_s).first().method, u"GET"_s);
        QCOMPARE(mall->lbl_IntegralValue()->text(), u"1280"_s);
        QTRY_COMPARE(mall->imageArray().size(), 2);
        QVERIFY(mall->imageScroll());

        // The fixtures' first four exchange goods: two days left, about to
        // start, sold out, and twenty days left (no badge).
        QTRY_COMPARE(mall->hotFor()->goods().size(), 4);
        const QList<GoodsCardCell *> cells = mall->hotFor()->cells();
        QCOMPARE(cells.size(), 4);
        QCOMPARE(cells[0]->lbl_Title()->text(), u"澄禾马克杯"_s);
        QCOMPARE(cells[0]->btn_message()->title(), u"仅剩2天"_s);
        QCOMPARE(cells[1]->btn_message()->title(), u"即将开始"_s);
        QCOMPARE(cells[2]->btn_message()->title(), u"已抢光"_s);
        QVERIFY(cells[0]->btn_message()->isVisible());
        QVERIFY(!cells[3]->btn_message()->isVisible());
        QCOMPARE(mall->popularLottery()->cells().size(), 4);
        // The lottery strip moves sideways only.
        QScrollArea *lotteryStrip = mall->popularLottery()->collectionView();
        QCOMPARE(lotteryStrip->verticalScrollBar()->maximum(), 0);
        QVERIFY(lotteryStrip->horizontalScrollBar()->maximum() > 0);
        // Both strips show the name below the picture, inside the card.
        QTRY_COMPARE(mall->popularLottery()->goods().size(), 4);
        QCOMPARE(mall->popularLottery()->cells().first()->lbl_Title()->text(), u"10元红包"_s);
        for (const QList<GoodsCardCell *> &strip : {cells, mall->popularLottery()->cells()}) {
            for (GoodsCardCell *cell : strip) {
                QVERIFY2(textsClearOfPicture(cell, cell->icon(), {cell->lbl_Title()}), qPrintable(cell->objectName()));
                QVERIFY(cell->rect().contains(cell->lbl_Title()->geometry()));
                QVERIFY(cell->lbl_Title()->height() >= cell->lbl_Title()->sizeHint().height());
            }
        }

        // Back from a pushed screen: one more request per preview.
        mall->integralView()->tapped();
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(QTest::qWaitFor([&] { return goodsRequests(2).size() == 2 && goodsRequests(1).size() == 2; }, 5000));
        QCOMPARE(m_sandbox->requestsTo(u"public"_s, u"pointsAd"_s).size(), 1);
    }

    // Two goods fill two cells; the other two show the empty look and open
    // nothing. A shorter answer after a longer one empties the cells it no
    // longer fills (no stale picture, text or badge).
    void previewCellsWithoutGoodsShowEmpty()
    {
        int answers = 0;
        m_sandbox->setHandler(u"public"_s, u"goods"_s, [&](const SandboxRequest &r) {
            if (r.json.value(u"type"_s).toInt() != 2)
                return goodsAnswer({});
            ++answers;
            QJsonArray list{goodsDict(1, 3 * 86400), goodsDict(2, 5 * 86400)};
            if (answers == 1)
                list << goodsDict(3, 86400) << goodsDict(4, 86400);
            return goodsAnswer(list);
        });
        clearScreen();
        m_sandbox->clearRequests();
        signInWithPoints(1280);
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(&opener);
        auto *mall = qobject_cast<IntegralViewController *>(
            CommonHelp::pushRegistered(opener, RewardsScreens::kIntegralStoryboard, RewardsScreens::kIntegralViewController));
        QVERIFY(mall);
        QVERIFY(settle(m_nav, 2));
        QTRY_COMPARE(mall->hotFor()->goods().size(), 4);
        // Back from a pushed screen the preview asks again, and gets two.
        mall->integralView()->tapped();
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(QTest::qWaitFor([&] { return answers == 2 && mall->hotFor()->goods().size() == 2; }, 5000));
        const QList<GoodsCardCell *> cells = mall->hotFor()->cells();
        QCOMPARE(cells.size(), 4);
        auto *first = static_cast<HotForCell *>(cells[0]);
        QCOMPARE(first->lbl_Title()->text(), u"商品1"_s);
        QCOMPARE(first->lbl_Money()->text(), u"100"_s);
        QCOMPARE(first->btn_message()->title(), u"仅剩3天"_s);
        QCOMPARE(first->btn_message()->backgroundColor(), Palette::color(Palette::red));
        // Five days left: no badge.
        QVERIFY(!cells[1]->btn_message()->isVisible());
        for (int i : {2, 3}) {
            auto *cell = static_cast<HotForCell *>(cells[i]);
            QVERIFY(!cell->goodsModel());
            QCOMPARE(cell->lbl_Title()->text(), u" "_s);
            QCOMPARE(cell->lbl_SubTitle()->text(), u" "_s);
            QCOMPARE(cell->lbl_Money()->text(), u" "_s);
            QVERIFY(!cell->btn_message()->isVisible());
        }
        QTest::mouseClick(cells[2], Qt::LeftButton);
        QVERIFY(!UiProbe::waitForStack(m_nav, 3, 300));
        QTest::mouseClick(cells[0], Qt::LeftButton);
        QVERIFY(settle(m_nav, 3));
        auto *details = qobject_cast<PrizeDetailsViewController *>(m_nav->topViewController());
        QVERIFY(details);
        QCOMPARE(details->goodsModel().name, u"商品1"_s);
        QCOMPARE(details->goodsModel().accessGoodsType, GoodsModel::kExchange);
        m_sandbox->clearOverride(u"public"_s, u"goods"_s);
    }

    void dailyCheckIn_data()
    {
        QTest::addColumn<int>("merchant");
        QTest::addColumn<bool>("granted");
        QTest::newRow("points granted") << kMerchant << true;
        QTest::newRow("signed in already") << kSignedInToday << false;
    }
    // The answer shows in the popup over the cover; granted points refresh
    // the cached record, which the points label shows once the popup is
    // closed (the merchant is back on the mall), and after the mall shows
    // again.
    void dailyCheckIn()
    {
        QFETCH(int, merchant);
        QFETCH(bool, granted);
        IntegralViewController *mall = openMall();
        QVERIFY(mall);
        TestKit::signIn({.id = merchant});
        setPoints(1280);
        QJsonObject info{{u"id"_s, merchant}, {u"name"_s, u"澄禾体验店"_s}, {u"phone"_s, u"13800138000"_s},
                         {u"points"_s, granted ? 1285 : 1280}};
        m_sandbox->setOverride(u"app"_s, u"merchant/getMerchantInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"merchantInfo"_s, info}}));
        QTest::mouseClick(mall->integralRulesView(), Qt::LeftButton);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"points/sign"_s, 1));
        QTRY_VERIFY(mall->integrateView());
        IntegrateView *popup = mall->integrateView();
        QVERIFY(Window::keyWindow()->findChild<JYWCoverView *>());
        QCOMPARE(popup->checkInView()->isVisible(), granted);
        QCOMPARE(popup->successView()->isVisible(), !granted);
        const QJsonObject sent = m_sandbox->requestsTo(u"app"_s, u"points/sign"_s).first().json;
        QCOMPARE(sent.value(u"merchantId"_s).toInt(), merchant);
        QVERIFY(sent.contains(u"token"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        const QList<SandboxRequest> refresh = m_sandbox->requestsTo(u"app"_s, u"merchant/getMerchantInfo"_s);
        if (granted) {
            QCOMPARE(popup->lbl_Value()->text(), u"5"_s);
            QCOMPARE(refresh.size(), 1);
            QCOMPARE(refresh.first().json.value(u"version"_s).toInt(), -1);
            QTRY_COMPARE(UserPoints::cached(), std::optional<qint64>(1285));
        } else {
            QCOMPARE(refresh.size(), 0);
        }
        // The label keeps the old value while the popup is up.
        QCOMPARE(mall->lbl_IntegralValue()->text(), u"1280"_s);

        QTest::mouseClick(popup->btnClose(), Qt::LeftButton);
        QCOMPARE(mall->lbl_IntegralValue()->text(), granted ? u"1285"_s : u"1280"_s);
        QTRY_VERIFY(!mall->integrateView());
        QTRY_VERIFY(!Window::keyWindow()->findChild<JYWCoverView *>());
        mall->prizeView()->tapped();
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QCOMPARE(mall->lbl_IntegralValue()->text(), granted ? u"1285"_s : u"1280"_s);
        // Back on the mall the points are read again, and stay.
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, granted ? 2 : 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(mall->lbl_IntegralValue()->text(), granted ? u"1285"_s : u"1280"_s);
    }

    // Back on the mall from a screen, the points are read again: what was
    // spent or earned meanwhile shows, also when the record cached on the
    // way never came.
    void pointsReadAgainOnReturn()
    {
        IntegralViewController *mall = openMall();
        QVERIFY(mall);
        QCOMPARE(mall->lbl_IntegralValue()->text(), u"1280"_s);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        m_sandbox->setOverride(
            u"app"_s, u"merchant/getMerchantInfo"_s,
            SandboxOverride::json({{u"status"_s, 0},
                                   {u"merchantInfo"_s, QJsonObject{{u"id"_s, kMerchant}, {u"points"_s, 1080}}}}));
        QTest::mouseClick(mall->prizeView(), Qt::LeftButton);
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QTRY_COMPARE(mall->lbl_IntegralValue()->text(), u"1080"_s);
        QCOMPARE(UserPoints::cached(), 1080.0);
    }

    void lostSignInReadsThePointsAgain_data() { LostAnswer::addRows(); }
    // A check-in whose answer was lost: sent once for two taps, the network
    // text, no popup; the points are read again and shown before another
    // check-in can go, which a later tap then sends.
    void lostSignInReadsThePointsAgain()
    {
        QFETCH(bool, stall);
        LostAnswer::ShortTimeouts timeouts;
        IntegralViewController *mall = openMall();
        QVERIFY(mall);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        m_sandbox->clearRequests();
        m_sandbox->setOverride(u"app"_s, u"points/sign"_s,
                               LostAnswer::lost(stall, {{u"status"_s, 0}, {u"flag"_s, 1}, {u"points"_s, 5}}));
        // The server granted the points before the answer was lost.
        m_sandbox->setOverride(
            u"app"_s, u"merchant/getMerchantInfo"_s,
            SandboxOverride::json({{u"status"_s, 0},
                                   {u"merchantInfo"_s, QJsonObject{{u"id"_s, kMerchant}, {u"points"_s, 1285}}}})
                .delayed(200));
        QTest::mouseClick(mall->integralRulesView(), Qt::LeftButton);
        QTest::mouseClick(mall->integralRulesView(), Qt::LeftButton);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
        // The points are on their way: no check-in meanwhile.
        mall->dailyCheckIn();
        QTRY_VERIFY(LostAnswer::networkTextShown());
        QTRY_COMPARE(mall->lbl_IntegralValue()->text(), u"1285"_s);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/sign"_s).size(), 1);
        QVERIFY(!mall->integrateView());
        QVERIFY(!Window::keyWindow()->findChild<JYWCoverView *>());
        QCOMPARE(UserPoints::cached(), std::optional<qint64>(1285));

        m_sandbox->setOverride(u"app"_s, u"points/sign"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"flag"_s, 0}}));
        QTest::mouseClick(mall->integralRulesView(), Qt::LeftButton);
        QTRY_VERIFY(mall->integrateView());
        QVERIFY(mall->integrateView()->successView()->isVisible());
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/sign"_s).size(), 2);
        QTest::mouseClick(mall->integrateView()->btnClose(), Qt::LeftButton);
        QTRY_VERIFY(!Window::keyWindow()->findChild<JYWCoverView *>());
    }

    // A check-in answered with a "flag" that is no whole number was not
    // read: neither "签到成功" nor "already checked in" shows, no popup and
    // no cover; the merchant is told, and the points (which may hold a
    // grant) are read again and shown.
    void unreadableFlagIsAFailedRead_data()
    {
        QTest::addColumn<QJsonValue>("flag");
        QTest::newRow("a text") << QJsonValue(u"不是数字"_s);
        QTest::newRow("null") << QJsonValue();
        QTest::newRow("left out") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("a fraction") << QJsonValue(1.5);
        QTest::newRow("a record") << QJsonValue(QJsonObject{{u"x"_s, 1}});
    }
    void unreadableFlagIsAFailedRead()
    {
        QFETCH(QJsonValue, flag);
        IntegralViewController *mall = openMall();
        QVERIFY(mall);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        m_sandbox->clearRequests();
        QJsonObject answer{{u"status"_s, 0}, {u"points"_s, 5}};
        if (!flag.isUndefined())
            answer.insert(u"flag"_s, flag);
        m_sandbox->setOverride(u"app"_s, u"points/sign"_s, SandboxOverride::json(answer));
        m_sandbox->setOverride(
            u"app"_s, u"merchant/getMerchantInfo"_s,
            SandboxOverride::json({{u"status"_s, 0},
                                   {u"merchantInfo"_s, QJsonObject{{u"id"_s, kMerchant}, {u"points"_s, 1285}}}}));
        QTest::mouseClick(mall->integralRulesView(), Qt::LeftButton);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"points/sign"_s, 1));
        QTRY_VERIFY(overlayShown(JYWNetworkingHelp::serverErrorText()));
        QTRY_COMPARE(mall->lbl_IntegralValue()->text(), u"1285"_s);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!mall->integrateView());
        QVERIFY(!Window::keyWindow()->findChild<JYWCoverView *>());
        QVERIFY(!Window::keyWindow()->findChild<IntegrateView *>());
    }

    // A refused check-in shows its "des" and neither popup nor cover.
    void refusedSignInShowsNoPopup()
    {
        IntegralViewController *mall = openMall();
        QVERIFY(mall);
        m_sandbox->setOverride(u"app"_s, u"points/sign"_s,
                               SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"签到失败"_s}}));
        QTest::mouseClick(mall->integralRulesView(), Qt::LeftButton);
        QTRY_VERIFY(overlayShown(u"签到失败"_s));
        QVERIFY(!mall->integrateView());
        QVERIFY(!Window::keyWindow()->findChild<JYWCoverView *>());
        QVERIFY(!Window::keyWindow()->findChild<IntegrateView *>());
    }

    // The mall ends below the lottery strip with its statement line, on the
    // table's ground where its grey reads, and under it the footer view: 50
    // high, the platform's standard green.
    void footerViewEndsTheMall()
    {
        IntegralViewController *mall = openMall();
        QVERIFY(mall);
        IntegralFooterView *footer = mall->footerView();
        QVERIFY(footer);
        QVERIFY(footer->isVisible());
        QCOMPARE(footer->height(), 50);
        const QImage drawn = footer->grab().toImage();
        QCOMPARE(drawn.pixelColor(1, 1), QColor(0, 255, 0));
        QCOMPARE(drawn.pixelColor(drawn.width() - 2, drawn.height() - 2), QColor(0, 255, 0));
        QLabel *statement = mall->lbl_CopyRight();
        QVERIFY(statement->isVisible());
        QCOMPARE(statement->text(), u"本活动最终解释权归澄禾所有"_s);
        QVERIFY(!statement->isAncestorOf(footer) && !footer->isAncestorOf(statement));
        QWidget *lotteryRow = mall->tableView()->cellForRow(2, 1);
        QVERIFY(lotteryRow);
        const QWidget *content = mall->tableView()->widget();
        const int statementTop = statement->mapTo(content, QPoint()).y();
        QVERIFY(statementTop >= lotteryRow->mapTo(content, QPoint(0, lotteryRow->height())).y());
        QCOMPARE(footer->mapTo(content, QPoint()).y(), statementTop + statement->height());
        // Drawn where it is, the statement's ground is not the green.
        const QImage line = mall->tableView()->widget()->grab(QRect(statement->mapTo(content, QPoint()), statement->size()))
                                .toImage();
        QVERIFY(line.pixelColor(1, 1) != QColor(0, 255, 0));
    }

    // Where the mall's areas lead.
    void areasOpenTheirScreens()
    {
        IntegralViewController *mall = openMall();
        QVERIFY(mall);
        auto opens = [&](const std::function<void()> &tap, const char *className) {
            tap();
            if (!settle(m_nav, 3))
                return false;
            const bool right = QLatin1String(m_nav->topViewController()->metaObject()->className()) == QLatin1String(className);
            m_nav->popViewControllerAnimated(false);
            return settle(m_nav, 2) && right;
        };
        QVERIFY(opens([&] { QTest::mouseClick(mall->integralView(), Qt::LeftButton); }, "ScoreViewController"));
        QVERIFY(opens([&] { QTest::mouseClick(mall->prizeView(), Qt::LeftButton); }, "MePrizeListViewController"));
        QVERIFY(opens([&] { QTest::mouseClick(mall->tableView()->cellForRow(1, 0), Qt::LeftButton); },
                      "MoreIntegralViewController"));
        QVERIFY(opens([&] { QTest::mouseClick(mall->tableView()->cellForRow(2, 0), Qt::LeftButton); },
                      "LotteryViewController"));
        // The previews' rows themselves open nothing.
        QTest::mouseClick(mall->tableView()->cellForRow(1, 1), Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(!UiProbe::waitForStack(m_nav, 3, 300));
        // A banner opens its page under "详情信息".
        QTRY_VERIFY(mall->imageScroll() && !mall->imageScroll()->imagesPathArray().isEmpty());
        mall->imageScroll()->tapImageClick();
        QVERIFY(settle(m_nav, 3));
        auto *page = qobject_cast<ProblemDetailsViewController *>(m_nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->title(), u"详情信息"_s);
        QVERIFY(page->fullUrl().endsWith(u"/goods/rules.html"_s));
    }
};

APP_TEST_MAIN(TestMall)
#include "tst_mall.moc"
