#include "support/LostAnswer.h"
#include "rewards/RewardsTestKit.h"
#include "rewards/prize/PrizeRoadKit.h"
#include "support/FastAnimations.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"

#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "rewards/mall/UserPoints.h"
#include "ui/BaseButton.h"
#include "ui/ScreenMetrics.h"
#include "ui/SheetHost.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QWindow>

Q_DECLARE_METATYPE(SandboxOverride)

using namespace RewardsTestKit;
using namespace Qt::StringLiterals;

namespace {

// Records what the popup tells its opener.
class PopupWatcher : public QObject, public PointsForDetailViewDelegate
{
public:
    int backs = 0;
    int physical = 0;
    void PointsForDetailViewDidBackButton(PointsForDetailView *) override { ++backs; }
    void PointsForDetailViewDidIntegralButtonForPhysical(PointsForDetailView *) override { ++physical; }
};

} // namespace

// The prize details (button state by goods state and points, texts, sizes,
// the description page) and the exchange and draw popup: its wording, the
// requests in order, the result panels, the return countdown, a lost draw
// tried again, an answer that never came, and a popup closed early.
class TestPrize : public QObject
{
    Q_OBJECT

    // The screens' pushes, slides and fades at a quicker pace: the checks
    // are where each move ends, not how it moves.
    FastAnimations m_fastAnimations;
    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;
    ViewController *m_opener = nullptr;

    void start(double points = 1280)
    {
        clearScreen();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        signInWithPoints(points);
        m_nav = stackWithOpener(&m_opener);
        // The address lookup of the details answers with no address.
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"addressList"_s, QJsonArray()}}));
    }

    PrizeDetailsViewController *openDetails(const GoodsModel &goods)
    {
        PrizeDetailsViewController *details = RewardsScreens::openPrizeDetails(m_opener, goods);
        return details && settle(m_nav, 2) ? details : nullptr;
    }

    // The draw popup of a red packet the sandbox never lets win, over its details.
    PointsForDetailView *openDrawPopup()
    {
        PrizeDetailsViewController *details = openDetails(
            goods(201, GoodsModel::kVirtual, GoodsModel::kLottery, 50, GoodsModel::kRunning, u"10元红包"_s));
        if (!details)
            return nullptr;
        UserMoves::tap(details->btn_Confirm());
        return popup();
    }

    // The application server's requests, in the order they came.
    QStringList appRequests()
    {
        QStringList paths;
        for (const SandboxRequest &r : m_sandbox.server().requests())
            if (r.server == u"app"_s && r.endpoint != u"user/addressList"_s)
                paths << r.endpoint;
        return paths;
    }

    // The popups on the window that are not on their way out.
    static int popupsUp()
    {
        int up = 0;
        for (PointsForDetailView *view : Window::keyWindow()->findChildren<PointsForDetailView *>())
            up += SheetHost::isHiding(view) ? 0 : 1;
        return up;
    }

    // The same action delivered twice: two keys through the window to the
    // button with the focus, or two clicks on the button itself.
    static void pressTwice(QAbstractButton *button, const QList<int> &keys)
    {
        if (keys.isEmpty()) {
            UserMoves::tap(button);
            UserMoves::tap(button);
            return;
        }
        button->setFocus(Qt::OtherFocusReason);
        for (int key : keys)
            QTest::keyClick(Window::keyWindow()->windowHandle(), Qt::Key(key));
    }

    void merchantPoints(double points)
    {
        m_sandbox->setOverride(
            u"app"_s, u"merchant/getMerchantInfo"_s,
            SandboxOverride::json({{u"status"_s, 0},
                                   {u"merchantInfo"_s, QJsonObject{{u"id"_s, kMerchant}, {u"points"_s, points}}}}));
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        registerRewardsScreens();
    }

    void cleanup() { takePopupsAway(); }

    void buttonState_data()
    {
        QTest::addColumn<qint64>("markType");
        QTest::addColumn<qint64>("access");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("hud");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("title");
        QTest::newRow("running exchange, enough") << GoodsModel::kRunning << GoodsModel::kExchange << 500.0 << QString()
                                                  << true << u"立即兑换"_s;
        QTest::newRow("running exchange, short") << GoodsModel::kRunning << GoodsModel::kExchange << 300.0 << QString()
                                                 << false << u"积分不足"_s;
        QTest::newRow("running draw") << GoodsModel::kRunning << GoodsModel::kLottery << 900.0 << QString() << true
                                      << u"立即抽奖"_s;
        QTest::newRow("sold-out draw keeps its title") << GoodsModel::kSoldOut << GoodsModel::kLottery << 900.0
                                                       << u"已抢光"_s << false << u"立即抽奖"_s;
        QTest::newRow("sold-out draw, short") << GoodsModel::kSoldOut << GoodsModel::kLottery << 10.0 << u"已抢光"_s
                                              << false << u"积分不足"_s;
        QTest::newRow("sold-out exchange") << GoodsModel::kSoldOut << GoodsModel::kExchange << 900.0 << u"已抢光"_s
                                           << false << u"已抢光"_s;
        QTest::newRow("ended, enough") << GoodsModel::kEnded << GoodsModel::kExchange << 900.0 << QString() << false
                                       << u"已结束"_s;
        QTest::newRow("ended, short says short") << GoodsModel::kEnded << GoodsModel::kExchange << 10.0 << QString()
                                                 << false << u"积分不足"_s;
        QTest::newRow("about to start") << GoodsModel::kNotStarted << GoodsModel::kLottery << 900.0 << u"即将开始"_s
                                        << false << u"即将开始"_s;
    }
    void buttonState()
    {
        QFETCH(qint64, markType);
        QFETCH(qint64, access);
        QFETCH(double, points);
        QFETCH(QString, hud);
        QFETCH(bool, enabled);
        QFETCH(QString, title);
        const auto state = PrizeDetailsViewController::buttonState(goods(1, 1, access, 500, markType), points);
        QCOMPARE(state.hudVisible, !hud.isEmpty());
        QCOMPARE(state.hudText, hud);
        QCOMPARE(state.enabled, enabled);
        QCOMPARE(state.title, title);
    }

    void sizesByWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("image");
        QTest::addColumn<double>("subTitle");
        QTest::newRow("320") << 320.0 << 179.2 << 119.46666666666667;
        QTest::newRow("375") << 375.0 << 210.0 << 140.0;
        QTest::newRow("414") << 414.0 << 231.84 << 154.56;
    }
    void sizesByWidth()
    {
        QFETCH(double, width);
        QFETCH(double, image);
        QFETCH(double, subTitle);
        ScreenMetrics::ScreenWidthScope scope(width);
        QVERIFY(qAbs(PrizeDetailsViewController::headerImageHeight() - image) < 1e-6);
        QVERIFY(qAbs(PrizeDetailsViewController::subTitleWidth() - subTitle) < 1e-6);
    }

    // The screen as the merchant sees it, with the description page taking
    // the height it needs; the cached points decide the button once.
    void detailsShowTheGoods()
    {
        start(150);
        GoodsModel cup = goods(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, GoodsModel::kRunning,
                               u"<b>马克杯</b>"_s);
        cup.assistant = u"陶瓷定制 350ml，适合办公与居家使用"_s;
        cup.count = 8;
        cup.infoUrl = m_sandbox->baseUrl() + u"root/goods/info.html"_s;
        PrizeDetailsViewController *details = openDetails(cup);
        QVERIFY(details);
        QCOMPARE(details->title(), u"奖品详情"_s);
        QCOMPARE(details->lbl_Title()->text(), u"<b>马克杯</b>"_s);
        QCOMPARE(details->lbl_Title()->textFormat(), Qt::PlainText);
        QCOMPARE(details->lbl_Money()->text(), u"200"_s);
        QCOMPARE(details->lbl_Remain()->text(), u"剩余8份"_s);
        // A long subtitle wraps at the width for the screen, onto two lines.
        QLabel *subTitle = details->lbl_SubTitle();
        QCOMPARE(subTitle->width(), 140);
        const int lineHeight = subTitle->fontMetrics().lineSpacing();
        QVERIFY(subTitle->height() >= 2 * lineHeight && subTitle->height() < 3 * lineHeight);
        QCOMPARE(details->lbl_Remain()->palette().color(QPalette::WindowText), Palette::color(Palette::red));
        QVERIFY(!details->lbl_HUD()->isVisible());
        QCOMPARE(details->btn_Confirm()->title(), u"积分不足"_s);
        QVERIFY(!details->btn_Confirm()->isEnabled());
        QCOMPARE(details->headerImageV()->height(), 210);
        // Points arriving later do not change the button while it shows.
        setPoints(5000);
        QVERIFY(!details->btn_Confirm()->isEnabled());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1));
        QVERIFY(details->webView());
        QTRY_VERIFY_WITH_TIMEOUT(details->webViewH() > 50, 20000);
        QVERIFY(waitForRequests(m_sandbox, u"pages"_s, u"goods/info.html"_s, 1));
    }

    // A description address that is not a web page is never loaded.
    void nonWebDescriptionIsNotLoaded()
    {
        start();
        GoodsModel g = goods(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, GoodsModel::kRunning);
        g.infoUrl = u"file:///etc/passwd"_s;
        PrizeDetailsViewController *details = openDetails(g);
        QVERIFY(details);
        QVERIFY(!details->webView());
        QCOMPARE(details->webViewH(), 0.0);
    }

    // The question marks the first price and name in orange; every part is
    // escaped, so a name with markup shows as typed.
    void styledQuestion()
    {
        const QString html = PointsForDetailView::styledText(u"你确定要花200积分兑换\n<i>Cup</i>吗?"_s,
                                                             {u"200"_s, u"<i>Cup</i>"_s});
        QVERIFY(html.contains(u"<span style=\"color:#ff8500;font-size:22px;\">200</span>"_s));
        QVERIFY(html.contains(u"<span style=\"color:#ff8500;font-size:22px;\">&lt;i&gt;Cup&lt;/i&gt;</span>"_s));
        QVERIFY(html.contains(u"<br>"_s));
        QVERIFY(!html.contains(u"<i>"_s));
        const QString draw = PointsForDetailView::styledText(u"你确定要花200积分参与抽奖吗?"_s, {u"200"_s, u"Cup"_s});
        QCOMPARE(draw.count(u"<span"_s), 1);
    }

    void wordingByKind_data()
    {
        QTest::addColumn<qint64>("access");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("button");
        QTest::newRow("exchange") << GoodsModel::kExchange << u"你确定要花200积分兑换Cup吗?"_s << u"恭喜你，兑换成功！"_s
                                  << u"哎呀~兑换失败~"_s << u"立即兑换"_s;
        QTest::newRow("lottery") << GoodsModel::kLottery << u"你确定要花200积分参与抽奖吗?"_s << u"恭喜你，中奖啦~"_s
                                 << u"哎呀~没抽中~"_s << u"立即抽奖"_s;
    }
    void wordingByKind()
    {
        QFETCH(qint64, access);
        QFETCH(QString, question);
        QFETCH(QString, success);
        QFETCH(QString, failure);
        QFETCH(QString, button);
        PointsForDetailView view;
        view.setGoodsModel(goods(7, GoodsModel::kVirtual, access, 200, GoodsModel::kRunning, u"Cup"_s));
        QCOMPARE(QTextDocumentFragment::fromHtml(view.lbl_ConfirmContent()->text()).toPlainText().remove(u'\n'), question);
        QCOMPARE(view.lbl_SuccessTitle()->text(), success);
        QCOMPARE(view.lbl_failRemind()->text(), failure);
        QCOMPARE(view.btn_Immediately()->title(), button);
        QCOMPARE(view.lbl_FailContent()->text(), u"奖品被人半路劫走了，下次再来吧！"_s);
        QCOMPARE(QTextDocumentFragment::fromHtml(view.lbl_virtualFail()->text()).toPlainText(),
                 u"换个手势，可能运气会更好,花200积分再试试？"_s);
    }

    // A red packet from the details: the exchange runs in the popup, the
    // points are read again, the success shows, and three seconds later the
    // details go back to the list.
    void virtualExchangeCountsDownBack()
    {
        start();
        ManualClockScope clock;
        PrizeDetailsViewController *details = openDetails(
            goods(103, GoodsModel::kVirtual, GoodsModel::kExchange, 100, GoodsModel::kRunning, u"5元红包"_s));
        QVERIFY(details);
        QVERIFY(details->btn_Confirm()->isEnabled());
        UserMoves::tap(details->btn_Confirm());
        PointsForDetailView *view = popup();
        QVERIFY(view);
        QVERIFY(view->confirmView()->isVisible());
        UserMoves::tap(view->btn_Immediately());
        QVERIFY(waitForResult(view));
        QCOMPARE(view->outcome(), PointsForDetailView::Outcome::Succeeded);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(appRequests(), (QStringList{u"points/exchange"_s, u"merchant/getMerchantInfo"_s}));
        const QJsonObject sent = m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).first().json;
        QCOMPARE(sent.value(u"goodsId"_s).toInt(), 103);
        QCOMPARE(sent.value(u"merchantId"_s).toInt(), kMerchant);
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"merchant/getMerchantInfo"_s).first().json.value(u"version"_s).toInt(), -1);
        QVERIFY(view->successView()->isVisible());
        QCOMPARE(view->lbl_SuccessContent()->text(), u"你可以在【我的】-【红包】查看红包详情"_s);
        QVERIFY(view->btn_BackShop()->isVisible());
        QCOMPARE(view->btn_BackShop()->title(), u"(3s)返回积分商城"_s);
        clock.advance(1000);
        QCOMPARE(view->btn_BackShop()->title(), u"(2s)返回积分商城"_s);
        clock.advance(1000);
        QCOMPARE(view->btn_BackShop()->title(), u"(1s)返回积分商城"_s);
        QCOMPARE(m_nav->viewControllers().size(), 2);
        clock.advance(1000);
        QVERIFY(settle(m_nav, 1));
        QTRY_VERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
    }

    // A physical prize from the details closes the popup and asks nothing:
    // the address comes first.
    void physicalPrizeHandsBackWithoutRequest()
    {
        start();
        PrizeDetailsViewController *details = openDetails(
            goods(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, GoodsModel::kRunning));
        QVERIFY(details);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UserMoves::tap(details->btn_Confirm());
        PointsForDetailView *view = popup();
        QVERIFY(view);
        UserMoves::tap(view->btn_Immediately());
        QTRY_VERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).isEmpty());
    }

    void lostDrawTriedAgain_data()
    {
        QTest::addColumn<double>("pointsAfter");
        QTest::addColumn<bool>("enough");
        QTest::newRow("too few points left") << 10.0 << false;
        QTest::newRow("enough points left") << 500.0 << true;
    }
    // A lost red-packet draw waits (its countdown leads nowhere); trying
    // again with too few points says so and leads back, with enough it draws
    // again and a win hides the failure panels.
    void lostDrawTriedAgain()
    {
        QFETCH(double, pointsAfter);
        QFETCH(bool, enough);
        start();
        ManualClockScope clock;
        merchantPoints(pointsAfter);
        PointsForDetailView *view = openDrawPopup();
        QVERIFY(view);
        UserMoves::tap(view->btn_Immediately());
        QVERIFY(waitForResult(view));
        QCOMPARE(view->outcome(), PointsForDetailView::Outcome::Failed);
        QVERIFY(view->virtualFailView()->isVisible());
        QVERIFY(!view->successView()->isVisible());
        QCOMPARE(view->lbl_failRemind()->text(), u"哎呀~没抽中~"_s);
        // The retry waits for the points to be read again.
        QTRY_VERIFY(view->btn_VirtualFailAgain()->isEnabled());
        QCOMPARE(UserPoints::cached(), std::optional<qint64>(qint64(pointsAfter)));
        clock.advance(5000);
        QCOMPARE(m_nav->viewControllers().size(), 2);
        QVERIFY(Window::keyWindow()->findChild<PointsForDetailView *>() == view);

        m_sandbox->setOverride(u"app"_s, u"points/exchange"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"result"_s, true}}));
        UserMoves::tap(view->btn_VirtualFailAgain());
        if (!enough) {
            QVERIFY(view->failView()->isVisible());
            QVERIFY(!view->virtualFailView()->isVisible());
            QCOMPARE(view->lbl_failRemind()->text(), u"哎呀~积分不足~~"_s);
            QCOMPARE(view->lbl_FailContent()->text(), u"积分不够参与抽奖啦~先去赚积分吧！"_s);
            QCOMPARE(view->btn_BackShop()->title(), u"(3s)返回积分商城"_s);
            clock.advance(3000);
            QVERIFY(settle(m_nav, 1));
            QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), 1);
            return;
        }
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"points/exchange"_s, 2));
        QTRY_COMPARE(view->outcome(), PointsForDetailView::Outcome::Succeeded);
        QVERIFY(view->successView()->isVisible());
        QVERIFY(!view->virtualFailView()->isVisible());
        QVERIFY(!view->failView()->isVisible());
        QCOMPARE(view->lbl_SuccessTitle()->text(), u"恭喜你，中奖啦~"_s);
    }

    // A popup on its way out draws nothing: 再试一次 reached while it fades
    // after 不玩了 sends no draw, whose result could never show.
    void aPopupLeavingDrawsNothing()
    {
        start();
        merchantPoints(500);
        PointsForDetailView *view = openDrawPopup();
        QVERIFY(view);
        UserMoves::tap(view->btn_Immediately());
        QVERIFY(waitForResult(view));
        QTRY_VERIFY(view->btn_VirtualFailAgain()->isEnabled());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        const qsizetype draws = m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size();

        UserMoves::tap(view->btn_VirtualFailEnd_());
        QVERIFY(SheetHost::isHiding(view));
        UserMoves::tap(view->btn_VirtualFailAgain());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), draws);
    }

    // A draw tried again is shown from its own answer: the last result
    // leaves while the draw is on its way and the new one slides in, also
    // when it is a loss again; the reload of the points after it failing
    // leaves that result up.
    void aDrawTriedAgainShowsItsOwnResult()
    {
        start();
        ManualClockScope clock;
        merchantPoints(500);
        PointsForDetailView *view = openDrawPopup();
        QVERIFY(view);
        QSignalSpy shown(view, &PointsForDetailView::resultShown);
        UserMoves::tap(view->btn_Immediately());
        QVERIFY(waitForResult(view));
        QTRY_COMPARE(shown.size(), 1);
        QTRY_VERIFY(view->btn_VirtualFailAgain()->isEnabled());

        m_sandbox->setOverride(u"app"_s, u"merchant/getMerchantInfo"_s, SandboxOverride::httpError(500));
        m_sandbox->setOverride(u"app"_s, u"points/exchange"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"result"_s, false}}).delayed(1500));
        UserMoves::tap(view->btn_VirtualFailAgain());
        QTRY_COMPARE(view->contentLeft(), 0);
        QCOMPARE(view->outcome(), PointsForDetailView::Outcome::None);
        QCOMPARE(shown.size(), 1);
        QVERIFY(waitForResult(view));
        QTRY_COMPARE(shown.size(), 2);
        QCOMPARE(view->outcome(), PointsForDetailView::Outcome::Failed);
        QVERIFY(view->virtualFailView()->isVisible());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 2));
        QTRY_VERIFY(overlayShown(JYWNetworkingHelp::serverErrorText()));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!SheetHost::isHiding(view));
        QCOMPARE(view->contentLeft(), -view->width());
        QVERIFY(view->virtualFailView()->isVisible());
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), 2);
    }

    // No answer at all: the outcome is unknown, so the popup says so instead
    // of a lost prize, reads the points again and leads back.
    void answerThatNeverCameIsNoLoss()
    {
        start();
        ManualClockScope clock;
        m_sandbox->setOverride(u"app"_s, u"points/exchange"_s, SandboxOverride::drop());
        PointsForDetailView *view = openDrawPopup();
        QVERIFY(view);
        UserMoves::tap(view->btn_Immediately());
        QVERIFY(waitForResult(view));
        QCOMPARE(view->outcome(), PointsForDetailView::Outcome::Unknown);
        QVERIFY(view->failView()->isVisible());
        QVERIFY(!view->virtualFailView()->isVisible());
        QVERIFY(!view->successView()->isVisible());
        QCOMPARE(view->lbl_failRemind()->text(), u"网络异常~"_s);
        QVERIFY(view->lbl_FailContent()->text() != u"奖品被人半路劫走了，下次再来吧！"_s);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
        QCOMPARE(view->btn_BackShop()->title(), u"(3s)返回积分商城"_s);
        clock.advance(3000);
        QVERIFY(settle(m_nav, 1));
    }

    void refusedDrawIsNoUnluckyDraw_data()
    {
        QTest::addColumn<SandboxOverride>("answer");
        QTest::addColumn<QString>("words");
        QTest::newRow("refused with a des")
            << SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"活动已结束"_s}}) << u"活动已结束"_s;
        QTest::newRow("a status that passes on, with a des")
            << SandboxOverride::json({{u"status"_s, 700002}, {u"des"_s, u"积分不足"_s}}) << u"积分不足"_s;
    }
    // A red-packet draw the server refused was never drawn: no "换个手势…再
    // 试试" and no 再试一次, but the refusal in the server's words, and the
    // countdown leads back.
    void refusedDrawIsNoUnluckyDraw()
    {
        QFETCH(SandboxOverride, answer);
        QFETCH(QString, words);
        start();
        ManualClockScope clock;
        merchantPoints(500);
        m_sandbox->setOverride(u"app"_s, u"points/exchange"_s, answer);
        PointsForDetailView *view = openDrawPopup();
        QVERIFY(view);
        UserMoves::tap(view->btn_Immediately());
        QVERIFY(waitForResult(view));
        QCOMPARE(view->outcome(), PointsForDetailView::Outcome::Failed);
        QVERIFY(!view->virtualFailView()->isVisible());
        QVERIFY(!view->successView()->isVisible());
        QVERIFY(view->failView()->isVisible());
        QCOMPARE(view->lbl_failRemind()->text(), u"哎呀~抽奖失败~"_s);
        QCOMPARE(view->lbl_FailContent()->text(), words);
        QVERIFY(view->btn_BackShop()->isVisible());
        QCOMPARE(view->btn_BackShop()->title(), u"(3s)返回积分商城"_s);
        clock.advance(3000);
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), 1);
    }

    // A refused exchange ("des") shows the failure panel and the "des".
    void refusedExchangeShowsFailure()
    {
        start();
        m_sandbox->setOverride(u"app"_s, u"points/exchange"_s,
                               SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"库存不足，兑换失败"_s}}));
        auto *view = new PointsForDetailView;
        PopupWatcher watcher;
        view->setDelegate(&watcher);
        view->setGoodsModel(goods(113, GoodsModel::kPhysical, GoodsModel::kExchange, 380, GoodsModel::kRunning));
        view->setType(PointsForDetailView::kFromAddressChoice);
        QVERIFY(view->exchangeAndOnlyShowResult());
        QTRY_VERIFY(overlayShown(u"库存不足，兑换失败"_s));
        QVERIFY(waitForResult(view));
        QCOMPARE(view->outcome(), PointsForDetailView::Outcome::Failed);
        QVERIFY(view->failView()->isVisible());
        QCOMPARE(view->lbl_failRemind()->text(), u"哎呀~兑换失败~"_s);
        QVERIFY(view->btn_BackShop2()->isVisible());
    }

    // From the address screens: no confirmation, the exchange half a second
    // after showing; a physical win counts down on the second back button.
    void addressScreensExchangeAtOnce()
    {
        start();
        ManualClockScope clock;
        auto *view = new PointsForDetailView;
        PopupWatcher watcher;
        view->setDelegate(&watcher);
        view->setGoodsModel(goods(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, GoodsModel::kRunning));
        view->setType(PointsForDetailView::kFromAddressForm);
        QVERIFY(view->exchangeAndOnlyShowResult());
        QVERIFY(!view->confirmView()->isVisible());
        // A tap beside the content while the exchange is on its way: the
        // popup stays, or the outcome would never be seen.
        QVERIFY(tapBeside(view));
        QVERIFY(!SheetHost::isHiding(view));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).isEmpty());
        clock.advance(PointsForDetailView::kAutoConfirmMs);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"points/exchange"_s, 1));
        QVERIFY(waitForResult(view));
        QCOMPARE(view->lbl_SuccessTitle()->text(), u"恭喜你，兑换成功！"_s);
        QCOMPARE(view->lbl_SuccessContent()->text(),
                 u"你可以在【积分商城】-【我的奖品】查看详情\n奖品将在7个工作日内寄出，请留意查收!"_s);
        QVERIFY(view->btn_BackShop2()->isVisible());
        QVERIFY(!view->btn_BackShop()->isVisible());
        QCOMPARE(view->btn_BackShop2()->title(), u"(3s)返回积分商城"_s);
        QCOMPARE(watcher.physical, 0);
        clock.advance(3000);
        QCOMPARE(watcher.backs, 1);
    }

    void oneActionOneExchange_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("Space twice") << QList<int>{Qt::Key_Space, Qt::Key_Space};
        QTest::newRow("Space, then Return") << QList<int>{Qt::Key_Space, Qt::Key_Return};
        QTest::newRow("two taps") << QList<int>{};
    }
    // Whatever reaches "立即兑换" twice opens one popup, whose own "立即兑换"
    // reached twice exchanges once; the popup goes with the details, and
    // nothing more is exchanged once the mall's list is back in front.
    void oneActionOneExchange()
    {
        QFETCH(QList<int>, keys);
        start();
        ManualClockScope clock;
        Window *window = Window::keyWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        PrizeDetailsViewController *details = openDetails(
            goods(103, GoodsModel::kVirtual, GoodsModel::kExchange, 100, GoodsModel::kRunning, u"5元红包"_s));
        QVERIFY(details);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        pressTwice(details->btn_Confirm(), keys);
        PointsForDetailView *view = popup();
        QVERIFY(view);
        QCOMPARE(popupsUp(), 1);
        pressTwice(view->btn_Immediately(), keys);
        QVERIFY(waitForResult(view));
        QCOMPARE(view->outcome(), PointsForDetailView::Outcome::Succeeded);
        clock.advance(3000);
        QVERIFY(settle(m_nav, 1));
        QTRY_VERIFY(!window->findChild<PointsForDetailView *>());
        for (int key : {Qt::Key_Space, Qt::Key_Space, Qt::Key_Return})
            QTest::keyClick(window->windowHandle(), Qt::Key(key));
        runOutScreenDelays(clock);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), 1);
    }

    void lostExchangeClaimsNothing_data()
    {
        QTest::addColumn<bool>("stall");
        QTest::addColumn<qint64>("list");
        QTest::newRow("exchange, connection dropped") << false << GoodsModel::kExchange;
        QTest::newRow("exchange, stalled past the time-out") << true << GoodsModel::kExchange;
        QTest::newRow("draw, connection dropped") << false << GoodsModel::kLottery;
        QTest::newRow("draw, stalled past the time-out") << true << GoodsModel::kLottery;
    }
    // The exchange's answer lost after it reached the server: sent once, the
    // network text, neither a prize nor a loss, the points read again; the
    // result closed beside it, the details read the goods and the points
    // again before "立即兑换" can start another.
    void lostExchangeClaimsNothing()
    {
        QFETCH(bool, stall);
        QFETCH(qint64, list);
        start();
        ManualClockScope clock;
        LostAnswer::ShortTimeouts timeouts;
        m_sandbox->setOverride(u"app"_s, u"points/exchange"_s,
                               LostAnswer::lost(stall, {{u"status"_s, 0}, {u"result"_s, true}}));
        PrizeDetailsViewController *details = openDetails(
            list == GoodsModel::kExchange
                ? goods(103, GoodsModel::kVirtual, GoodsModel::kExchange, 100, GoodsModel::kRunning, u"5元红包"_s)
                : goods(201, GoodsModel::kVirtual, GoodsModel::kLottery, 50, GoodsModel::kRunning, u"10元红包"_s));
        QVERIFY(details);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        m_sandbox->clearRequests();
        UserMoves::tap(details->btn_Confirm());
        PointsForDetailView *view = popup();
        QVERIFY(view);
        UserMoves::tap(view->btn_Immediately());
        UserMoves::tap(view->btn_Immediately());
        QVERIFY(waitForResult(view));
        QCOMPARE(view->outcome(), PointsForDetailView::Outcome::Unknown);
        QTRY_VERIFY(LostAnswer::networkTextShown());
        QVERIFY(!view->successView()->isVisible());
        QVERIFY(!view->virtualFailView()->isVisible());
        QCOMPARE(view->lbl_failRemind()->text(), u"网络异常~"_s);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), 1);

        // The goods answer late (within the time-out): the button waits.
        m_sandbox->setHandler(u"public"_s, u"goods"_s, [this](const SandboxRequest &request) {
            return m_sandbox->fixtureAnswer(request).delayed(200);
        });
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(tapBeside(view));
        QVERIFY(details->isReloading());
        QVERIFY(!details->btn_Confirm()->isEnabled());
        UserMoves::tap(details->btn_Confirm());
        details->btn_ConfirmClick();
        QCOMPARE(popupsUp(), 0);
        QTRY_VERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
        QCOMPARE(m_nav->topViewController(), details);
        QVERIFY(waitForRequests(m_sandbox, u"public"_s, u"goods"_s, 1));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 2));
        QTRY_VERIFY(!details->isReloading());
        QVERIFY(details->btn_Confirm()->isEnabled());
        QCOMPARE(m_sandbox->requestsTo(u"public"_s, u"goods"_s).first().json.value(u"type"_s).toInt(), int(list));
        runOutScreenDelays(clock);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), 1);
        QCOMPARE(m_nav->topViewController(), details);
    }

    // The goods read again after a result: their new stock and the points
    // now held decide the button.
    void reloadedGoodsDecideTheButton()
    {
        start();
        GoodsModel packet = goods(103, GoodsModel::kVirtual, GoodsModel::kExchange, 100, GoodsModel::kRunning,
                                  u"5元红包"_s);
        PrizeDetailsViewController *details = openDetails(packet);
        QVERIFY(details);
        UserMoves::tap(details->btn_Confirm());
        PointsForDetailView *view = popup();
        QVERIFY(view);
        merchantPoints(60);
        UserMoves::tap(view->btn_Immediately());
        QVERIFY(waitForResult(view));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(tapBeside(view));
        QTRY_VERIFY(!details->isReloading() && !Window::keyWindow()->findChild<PointsForDetailView *>());
        QCOMPARE(details->lbl_Remain()->text(), u"剩余%1份"_s.arg(details->goodsModel().count));
        QVERIFY(details->goodsModel().count != packet.count);
        QCOMPARE(details->btn_Confirm()->title(), u"积分不足"_s);
        QVERIFY(!details->btn_Confirm()->isEnabled());
    }

    // Closed any other way, the popup's countdown leads nowhere.
    void closingStopsTheCountdown()
    {
        start();
        ManualClockScope clock;
        PrizeDetailsViewController *details = openDetails(
            goods(103, GoodsModel::kVirtual, GoodsModel::kExchange, 100, GoodsModel::kRunning));
        QVERIFY(details);
        UserMoves::tap(details->btn_Confirm());
        PointsForDetailView *view = popup();
        QVERIFY(view);
        UserMoves::tap(view->btn_Immediately());
        QVERIFY(waitForResult(view));
        QVERIFY(view->isCountingDown());
        QVERIFY(tapBeside(view));
        QTRY_VERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
        clock.advance(5000);
        QCOMPARE(m_nav->viewControllers().size(), 2);
        QCOMPARE(m_nav->topViewController(), details);
    }
};

APP_TEST_MAIN(TestPrize)
#include "tst_prize.moc"
