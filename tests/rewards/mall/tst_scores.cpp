/*
 * Exercises the points-record screen, its cells and balance header, and the prize list against a
 * sandbox server that records every request and answers from fixtures, per-test overrides or
 * handlers. Screen tests go through open(), which clears the current screen and the recorded
 * requests, signs in with a balance, pushes the screen onto a fresh stack and waits for it to
 * settle. Overrides are cleared before each test and the screen after it. Cell tests build a cell
 * straight from a dictionary and compare label texts, colours and fonts, while recordFlags and
 * prizes read requests back and fake prize pages.
 */
#include "rewards/RewardsTestKit.h"
#include "support/TestMain.h"

#include "controls/NoInfoView.h"
#include "rewards/mall/EntityGoodModel.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/mall/NoPrizeView.h"
#include "rewards/mall/PrizeCell.h"
#include "rewards/mall/ScoreCell.h"
#include "rewards/mall/ScoreHeaderView.h"
#include "rewards/mall/ScoreParentController.h"
#include "rewards/mall/ScoreViewController.h"
#include "ui/BaseButton.h"
#include "ui/CellLabel.h"
#include "ui/Palette.h"
#include "ui/WidgetRowDelegate.h"

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>

using namespace RewardsTestKit;
using namespace Qt::StringLiterals;

// The points records (three lazy lists under the tabs, each asking once with
// its filter; signs and colours of the movements; paging; the balance) and
// my prizes (paging, delivery states, the empty state with the points).
class TestScores : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // The stack made by the latest open(), kept so a test can wait on it again after a tap, as the
    // back tap in noPrizesShowThePoints does.
    NavigationController *m_nav = nullptr;

    // Returns nullptr when the push fails or the stack does not settle, so every caller QVERIFYs
    // the result before touching it; the balance defaults to 1280 points.
    template <typename Screen>
    Screen *open(double points = 1280)
    {
        clearScreen();
        // Cleared before the push, so requestsTo afterwards holds only what the new screen asked
        // for.
        m_sandbox->clearRequests();
        signInWithPoints(points);
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(&opener);
        auto *screen = new Screen;
        // The opener already sits on the stack, so with the pushed screen the expected depth is 2.
        if (!CommonHelp::pushScreen(opener, screen, false) || !settle(m_nav, 2))
            return nullptr;
        return screen;
    }

    // Flags in the order the requests were recorded, so a list that asked twice shows up as a
    // repeated flag rather than being hidden.
    QList<int> recordFlags()
    {
        QList<int> flags;
        for (const SandboxRequest &r : m_sandbox->requestsTo(u"app"_s, u"points/getPointsRecord"_s))
            flags << r.json.value(u"flag"_s).toInt();
        return flags;
    }

    // Builds n prizes with ids first to first+n-1, each costing 100 points with status 1 and order
    // "A" plus the id. For example, prizes(11, 10, 400) gives ids 11 to 20 answered after 400 ms,
    // and n = 0 gives an empty entityList.
    static SandboxOverride prizes(int first, int n, int delayMs = 0)
    {
        QJsonArray list;
        for (int i = 0; i < n; ++i)
            list << QJsonObject{{u"id"_s, first + i}, {u"name"_s, u"奖品%1"_s.arg(first + i)}, {u"points"_s, 100},
                                {u"order"_s, u"A%1"_s.arg(first + i)}, {u"status"_s, 1}, {u"date"_s, u"2026-11-28"_s}};
        SandboxOverride answer = SandboxOverride::json({{u"status"_s, 0}, {u"entityList"_s, list}});
        // The delay leaves time to start a refresh while this page is still on its way.
        answer.delayMs = delayMs;
        return answer;
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        registerRewardsScreens();
    }

    // Handlers and overrides set by one test would otherwise answer the next test's requests.
    void init() { m_sandbox->clearOverrides(); }
    void cleanup() { clearScreen(); }

    // Each list asks with its own filter, the first time its page shows
    // and never again when it shows once more.
    void threeListsAskOnceEach()
    {
        // Only flag 2 gets an empty recordList; every other filter falls back to the fixture,
        // which gives the third tab its empty state.
        m_sandbox->setHandler(u"app"_s, u"points/getPointsRecord"_s, [this](const SandboxRequest &request) {
            if (request.json.value(u"flag"_s).toInt() == 2)
                return SandboxOverride::json({{u"status"_s, 0}, {u"recordList"_s, QJsonArray()}});
            return m_sandbox->fixtureAnswer(request);
        });
        auto *scores = open<ScoreViewController>();
        QVERIFY(scores);
        QCOMPARE(scores->title(), u"我的积分"_s);
        // Before any tab tap only flag 0 has been asked, and the second list's view is not yet
        // loaded, which is what shows the lists are lazy.
        QVERIFY(waitRows(scores->lists()[0]->list(), 10));
        QCOMPARE(recordFlags(), QList<int>{0});
        const QJsonObject first = m_sandbox->requestsTo(u"app"_s, u"points/getPointsRecord"_s).first().json;
        QCOMPARE(first.value(u"count"_s).toInt(), 10);
        QCOMPARE(first.value(u"page"_s).toInt(), 1);
        QCOMPARE(first.value(u"merchantId"_s).toInt(), kMerchant);
        QVERIFY(!scores->lists()[1]->isViewLoaded());

        // Each tap waits for pageShown; tapping tab 1 again after tab 2 is what checks that a page
        // shown a second time does not ask again.
        QSignalSpy shown(scores, &ScoreViewController::pageShown);
        UserMoves::tap(scores->tabView()->buttonArray()[1]);
        QVERIFY(shown.wait(3000));
        QVERIFY(waitRows(scores->lists()[1]->list(), 8));
        UserMoves::tap(scores->tabView()->buttonArray()[2]);
        QVERIFY(shown.wait(3000));
        UserMoves::tap(scores->tabView()->buttonArray()[1]);
        QVERIFY(shown.wait(3000));
        // Waiting for quiet first means a late duplicate request would still be counted in the
        // comparison.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(recordFlags(), (QList<int>{0, 1, 2}));
        // The income list: a short first page ends it at once.
        QCOMPARE(scores->lists()[1]->list()->footerState(), PagedList::FooterState::NoMoreData);
        // A merchant without spending: its empty state shows, its footer not.
        PagedList *spending = scores->lists()[2]->list();
        // Waiting for zero rows lets the empty answer arrive before the empty view and the footer
        // are checked.
        QVERIFY(waitRows(spending, 0));
        QVERIFY(scores->lists()[2]->noView()->isVisibleTo(spending));
        QCOMPARE(scores->lists()[2]->noView()->lbl_Title()->text(), u"还没有历史痕迹哦~"_s);
        QVERIFY(!spending->isFooterShown());
    }

    // All records: ten, then four, the end.
    void allRecordsPage()
    {
        auto *scores = open<ScoreViewController>();
        QVERIFY(scores);
        PagedList *all = scores->lists()[0]->list();
        QVERIFY(waitRows(all, 10));
        // A full first page of 10, matching the count asked for, leaves the footer idle; the
        // second page brings only 4, which ends the list, so a further loadMore is refused.
        QCOMPARE(all->footerState(), PagedList::FooterState::Idle);
        QVERIFY(all->loadMore());
        QVERIFY(waitRows(all, 14));
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/getPointsRecord"_s).last().json.value(u"page"_s).toInt(), 2);
        QCOMPARE(all->footerState(), PagedList::FooterState::NoMoreData);
        QVERIFY(!all->loadMore());
    }

    // Only a whole number is counted: "30.0" as text reads as 30 and shows "+30", while "12.5" and
    // 0.4 show "--". Zero shows with no sign, in the spending colour.
    void movementSignsAndColours_data()
    {
        QTest::addColumn<QJsonValue>("points");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("income") << QJsonValue(30) << u"+30"_s << u"ff4444"_s;
        QTest::newRow("income, as text") << QJsonValue(u"30"_s) << u"+30"_s << u"ff4444"_s;
        QTest::newRow("zero") << QJsonValue(0) << u"0"_s << u"33cc33"_s;
        QTest::newRow("spending") << QJsonValue(-50) << u"-50"_s << u"33cc33"_s;
        // A change that cannot be read is shown as such, never as a number.
        QTest::newRow("letters") << QJsonValue(u"abc"_s) << u"--"_s << u"666666"_s;
        QTest::newRow("the largest qint64") << QJsonValue(u"9223372036854775807"_s) << u"--"_s << u"666666"_s;
        QTest::newRow("absurdly below zero") << QJsonValue(-1e300) << u"--"_s << u"666666"_s;
        QTest::newRow("a flag") << QJsonValue(true) << u"--"_s << u"666666"_s;
        // Points are whole: a fraction is no count, never rounded to one.
        QTest::newRow("0.4") << QJsonValue(0.4) << u"--"_s << u"666666"_s;
        QTest::newRow("-0.4") << QJsonValue(-0.4) << u"--"_s << u"666666"_s;
        QTest::newRow("\"12.5\"") << QJsonValue(u"12.5"_s) << u"--"_s << u"666666"_s;
        QTest::newRow("30.0") << QJsonValue(u"30.0"_s) << u"+30"_s << u"ff4444"_s;
    }
    void movementSignsAndColours()
    {
        QFETCH(QJsonValue, points);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        ScoreCell cell;
        cell.setScoreModel(ScoreModel::scoreWithDictionary(
            {{u"note"_s, u"<b>签到</b>"_s}, {u"createDate"_s, u"2026-12-01 09:00:00"_s}, {u"points"_s, points}}));
        QCOMPARE(cell.lbl_score()->text(), text);
        // The hex text is turned into a palette colour in the same way for every row, so each
        // colour column is compared as a real colour.
        QCOMPARE(cell.lbl_score()->palette().color(QPalette::WindowText), Palette::color(QLatin1String(colour.toLatin1())));
        QCOMPARE(cell.lbl_name()->text(), u"<b>签到</b>"_s);
        // Plain text format means the markup in the note is shown as written, not rendered.
        QCOMPARE(cell.lbl_name()->textFormat(), Qt::PlainText);
        QCOMPARE(cell.lbl_date()->text(), u"2026-12-01 09:00:00"_s);
    }

    // The balance, and the smaller font above 99999.
    void balanceFont()
    {
        ScoreHeaderView header;
        // 99999 keeps the full font size, taken as the baseline; at 100000 it drops to 20 px, and
        // full > 20 confirms that the drop is a shrink.
        header.setScores(99999);
        const int full = header.lbl_score()->font().pixelSize();
        QCOMPARE(header.lbl_score()->text(), u"99999"_s);
        header.setScores(100000);
        QCOMPARE(header.lbl_score()->text(), u"100000"_s);
        QCOMPARE(header.lbl_score()->font().pixelSize(), 20);
        QVERIFY(full > 20);
        // On the real screen the header shows the balance given at sign-in.
        auto *scores = open<ScoreViewController>(4321);
        QVERIFY(scores);
        QCOMPARE(scores->headerView()->lbl_score()->text(), u"4321"_s);
    }

    void prizeRow_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("awaiting") << QJsonValue(1) << u"待发货"_s << u"ff8500"_s;
        QTest::newRow("delivered") << QJsonValue(2) << u"已发货"_s << u"33cc33"_s;
        // Unknown and null states leave the status empty and the colour column empty, so the
        // colour check below is skipped for them.
        QTest::newRow("other") << QJsonValue(3) << QString() << QString();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString() << QString();
    }
    void prizeRow()
    {
        QFETCH(QJsonValue, status);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        PrizeCell cell;
        cell.setEntityGoodModel(EntityGoodModel::entityGoodWithDictionary(
            {{u"Id"_s, 7}, {u"name"_s, u"马克杯"_s}, {u"points"_s, 200}, {u"order"_s, u"A17"_s}, {u"status"_s, status},
             {u"date"_s, u"2026-11-28"_s}}));
        // The dictionary used "Id", and the last check shows that lowercase "id" fills the same
        // field.
        QCOMPARE(cell.entityGoodModel().Id, QJsonValue(7));
        QCOMPARE(cell.lbl_Order()->text(), u"订单号：A17"_s);
        QCOMPARE(cell.lbl_Money()->text(), u"200"_s);
        QCOMPARE(cell.lbl_Title()->text(), u"马克杯"_s);
        QCOMPARE(cell.lbl_Status()->text(), text);
        if (!colour.isEmpty())
            QCOMPARE(cell.lbl_Status()->palette().color(QPalette::WindowText),
                     Palette::color(QLatin1String(colour.toLatin1())));
        // "id" fills the same field.
        QCOMPARE(EntityGoodModel::entityGoodWithDictionary({{u"id"_s, 7}}).Id, QJsonValue(7));
    }

    // A prize's price is read as a goods item's is: only a count of points
    // that can be read is shown.
    void prizePrice_data()
    {
        QTest::addColumn<QJsonValue>("points");
        QTest::addColumn<QString>("text");
        QTest::newRow("a number") << QJsonValue(200) << u"200"_s;
        QTest::newRow("a text of digits") << QJsonValue(u"200"_s) << u"200"_s;
        QTest::newRow("below zero") << QJsonValue(-50) << u"--"_s;
        QTest::newRow("letters") << QJsonValue(u"abc"_s) << u"--"_s;
        QTest::newRow("the largest qint64") << QJsonValue(u"9223372036854775807"_s) << u"--"_s;
        QTest::newRow("1e300") << QJsonValue(1e300) << u"--"_s;
        QTest::newRow("missing") << QJsonValue() << u"--"_s;
        QTest::newRow("0.4") << QJsonValue(0.4) << u"--"_s;
        QTest::newRow("\"199.5\"") << QJsonValue(u"199.5"_s) << u"--"_s;
        // Unlike a ScoreCell movement, a price below zero shows "--", and 200.0 as a number still
        // counts as the whole 200.
        QTest::newRow("200.0") << QJsonValue(200.0) << u"200"_s;
    }
    void prizePrice()
    {
        QFETCH(QJsonValue, points);
        QFETCH(QString, text);
        QJsonObject prize{{u"Id"_s, 7}, {u"name"_s, u"马克杯"_s}};
        // An undefined value skips the insert, so the "missing" row tests an absent key rather
        // than a null one.
        if (!points.isUndefined())
            prize.insert(u"points"_s, points);
        PrizeCell cell;
        cell.setEntityGoodModel(EntityGoodModel::entityGoodWithDictionary(prize));
        QCOMPARE(cell.lbl_Money()->text(), text);
    }

    // Ten prizes, then two: appended, the end, the footer gone.
    void prizesPage()
    {
        auto *prizeList = open<MePrizeListViewController>();
        QVERIFY(prizeList);
        QCOMPARE(prizeList->title(), u"我的奖品"_s);
        PagedList *list = prizeList->list();
        QVERIFY(waitRows(list, 10));
        QVERIFY(list->isFooterShown());
        QVERIFY(!prizeList->noPrizeView()->isVisible());
        // The rows as drawn: the texts beside the picture, not over it.
        auto *stamp = static_cast<PrizeCell *>(prizeList->rowDelegate()->stamp());
        QTRY_VERIFY(!stamp->lbl_Title()->text().isEmpty());
        QVERIFY(textsClearOfPicture(stamp, stamp->icon(),
                                    {stamp->lbl_Title(), stamp->lbl_Money(), stamp->lbl_Date(), stamp->lbl_Order(),
                                     stamp->lbl_Status()}));
        // A wide picture in the square thumbnail keeps its shape.
        EntityGoodModel wide = EntityGoodModel::entityGoodWithDictionary(
            {{u"id"_s, 1}, {u"name"_s, u"蓝牙音箱"_s}, {u"points"_s, 100},
             {u"image"_s, m_sandbox->baseUrl() + u"root/goods/draw2.png"_s}});
        // The list paints its rows with the same stamp: load the picture
        // first, then show it and look at once.
        stamp->setEntityGoodModel(wide);
        // The first set starts the download; waiting until the loader has cached the image lets
        // the second set show it at once from the cache.
        QTRY_VERIFY(!UrlImageLoader::shared()->cachedImage(QUrl(wide.image)).isNull());
        stamp->setEntityGoodModel(wide);
        QVERIFY(showsPictureUnstretched(stamp->icon(), wide.image));
        // The thumbnail stays square whatever the picture's proportions.
        QCOMPARE(stamp->icon()->width(), stamp->icon()->height());
        QVERIFY(list->loadMore());
        QVERIFY(waitRows(list, 12));
        // Twelve rows are the fixture's 10 plus its 2, fetched with page 2; the short page ends
        // the list and hides the footer.
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/entityGoodsList"_s).last().json.value(u"page"_s).toInt(), 2);
        QCOMPARE(list->footerState(), PagedList::FooterState::NoMoreData);
        QVERIFY(!list->isFooterShown());
    }

    // A pull-down while the next page is on its way drops that page.
    void prizesRefreshDropsPendingPage()
    {
        m_sandbox->setHandler(u"app"_s, u"points/entityGoodsList"_s, [](const SandboxRequest &r) {
            // Page 1 answers at once with ids 1 to 10; page 2 answers 400 ms late with ids 11 to
            // 20.
            return r.json.value(u"page"_s).toInt() == 2 ? prizes(11, 10, 400) : prizes(1, 10);
        });
        auto *prizeList = open<MePrizeListViewController>();
        QVERIFY(prizeList);
        QVERIFY(waitRows(prizeList->list(), 10));
        QSignalSpy dropped(prizeList->list(), &PagedList::answerDropped);
        QVERIFY(prizeList->list()->loadMore());
        // The refresh starts while page 2 is still pending, so its late answer must be dropped,
        // and the list holds the refreshed 10 rows rather than 20.
        prizeList->list()->beginRefreshing();
        QVERIFY(dropped.wait(5000));
        QVERIFY(waitRows(prizeList->list(), 10));
    }

    // No prizes: the points and a way back to the mall.
    void noPrizesShowThePoints()
    {
        // An empty first page makes the list show its no-prize view instead of rows.
        m_sandbox->setOverride(u"app"_s, u"points/entityGoodsList"_s, prizes(1, 0));
        auto *prizeList = open<MePrizeListViewController>(860);
        QVERIFY(prizeList);
        QVERIFY(waitRows(prizeList->list(), 0));
        NoPrizeView *none = prizeList->noPrizeView();
        QTRY_VERIFY(none->isVisible());
        QCOMPARE(none->lbl_points()->text(), u"860"_s);
        // The balance in the empty view is shown in orange at 18 px.
        QCOMPARE(none->lbl_points()->palette().color(QPalette::WindowText), Palette::color(Palette::orange));
        QCOMPARE(none->lbl_points()->font().pixelSize(), 18);
        QVERIFY(!prizeList->list()->isFooterShown());
        // The back button pops the prize list, leaving only the opener on the stack.
        UserMoves::tap(none->btn_back());
        QVERIFY(settle(m_nav, 1));
    }
};

// Expands to the program entry that runs the TestScores slots.
APP_TEST_MAIN(TestScores)
#include "tst_scores.moc"
