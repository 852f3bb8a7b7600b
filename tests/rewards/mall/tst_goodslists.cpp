#include "rewards/RewardsTestKit.h"
#include "support/TestMain.h"

#include "rewards/mall/GoodsListViewController.h"
#include "rewards/mall/LotteryCell.h"
#include "rewards/mall/LotteryViewController.h"
#include "rewards/mall/MoreIngegralCell.h"
#include "rewards/mall/MoreIntegralViewController.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "ui/BaseButton.h"
#include "ui/CopyrightStatementView.h"
#include "ui/PagedList.h"
#include "ui/LeftBottomCornerRoundButton.h"
#include "ui/Palette.h"
#include "ui/ScreenMetrics.h"
#include "ui/WidgetRowDelegate.h"

#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>

#include <cmath>

using namespace RewardsTestKit;
using namespace Qt::StringLiterals;

// The exchange and lottery goods lists: paging ten at a time (a short page
// ends the list and takes the footer away), a late page dropped by a newer
// refresh, the rows' texts, stock colours and badges, their heights by width
// class, and a tapped row opening its prize details.
class TestGoodsLists : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    template <typename List>
    List *open()
    {
        clearScreen();
        m_sandbox->clearRequests();
        signInWithPoints(1280);
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(&opener);
        auto *list = new List;
        if (!CommonHelp::pushScreen(opener, list, false) || !settle(m_nav, 2))
            return nullptr;
        return list;
    }

    static QJsonObject goodsDict(int id, qint64 count, qint64 endCountdown)
    {
        return {{u"goodsId"_s, id}, {u"name"_s, u"商品%1"_s.arg(id)}, {u"assistant"_s, u"副标题"_s}, {u"points"_s, 100},
                {u"count"_s, count}, {u"type"_s, 1}, {u"startDate"_s, u"2020-01-01 10:00"_s}, {u"countDown"_s, 1},
                {u"endCountdown"_s, endCountdown}};
    }

    static SandboxOverride page(int first, int n, int delayMs = 0)
    {
        QJsonArray list;
        for (int i = 0; i < n; ++i)
            list << goodsDict(first + i, 20, 30 * 86400);
        SandboxOverride answer = SandboxOverride::json({{u"status"_s, 0}, {u"goodsList"_s, list}});
        answer.delayMs = delayMs;
        return answer;
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        registerRewardsScreens();
    }

    void init() { m_sandbox->clearOverrides(); }
    void cleanup() { clearScreen(); }

    void rowHeightsByWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("exchangeRow");
        QTest::addColumn<double>("lotteryRow");
        QTest::addColumn<double>("banner");
        QTest::newRow("320") << 320.0 << 104.53333333333335 << 170.66666666666669 << 96.42666666666668;
        QTest::newRow("375") << 375.0 << 122.5 << 200.0 << 113.0;
        QTest::newRow("414") << 414.0 << 135.24 << 220.8 << 124.752;
    }
    void rowHeightsByWidth()
    {
        QFETCH(double, width);
        QFETCH(double, exchangeRow);
        QFETCH(double, lotteryRow);
        QFETCH(double, banner);
        ScreenMetrics::ScreenWidthScope scope(width);
        QVERIFY(qAbs(MoreIntegralViewController::cellHeight() - exchangeRow) < 1e-6);
        QVERIFY(qAbs(LotteryViewController::cellHeight() - lotteryRow) < 1e-6);
        QVERIFY(qAbs(MoreIntegralViewController::bannerHeight() - banner) < 1e-6);
    }

    // Ten goods, then three: the footer shows while more may come, then the
    // list ends and the footer goes.
    void exchangeListPagesUntilAShortPage()
    {
        auto *list = open<MoreIntegralViewController>();
        QVERIFY(list);
        QCOMPARE(list->title(), u"积分兑换"_s);
        QVERIFY(waitRows(list->list(), 10));
        QCOMPARE(list->list()->footerState(), PagedList::FooterState::Idle);
        QVERIFY(list->list()->isFooterShown());
        const QList<SandboxRequest> first = m_sandbox->requestsTo(u"public"_s, u"goods"_s);
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first().json, (QJsonObject{{u"type"_s, 2}, {u"page"_s, 1}, {u"count"_s, 10}}));
        QVERIFY(waitForRequests(m_sandbox, u"public"_s, u"pointsAd"_s, 1));
        QTRY_COMPARE(list->imageArray().size(), 2);
        QVERIFY(list->list()->loadMore());
        QVERIFY(waitRows(list->list(), 13));
        QCOMPARE(m_sandbox->requestsTo(u"public"_s, u"goods"_s).last().json.value(u"page"_s).toInt(), 2);
        QCOMPARE(list->list()->footerState(), PagedList::FooterState::NoMoreData);
        QVERIFY(!list->list()->isFooterShown());
        QCOMPARE(list->goodsAt(12).accessGoodsType, GoodsModel::kExchange);
        QVERIFY(!list->list()->loadMore());
        // The rows as drawn: the texts beside the picture, not over it.
        auto *stamp = static_cast<MoreIngegralCell *>(list->rowDelegate()->stamp());
        QTRY_VERIFY(stamp->goodsModel().has_value());
        QVERIFY(textsClearOfPicture(stamp, stamp->icon(),
                                    {stamp->lbl_Title(), stamp->lbl_SubTitle(), stamp->lbl_Money(),
                                     stamp->lbl_SurplusAmount()}));
    }

    // Seven goods end the list at once.
    void shortFirstPageHidesTheFooter()
    {
        m_sandbox->setOverride(u"public"_s, u"goods"_s, page(1, 7));
        auto *list = open<MoreIntegralViewController>();
        QVERIFY(list);
        QVERIFY(waitRows(list->list(), 7));
        QCOMPARE(list->list()->footerState(), PagedList::FooterState::NoMoreData);
        QVERIFY(!list->list()->isFooterShown());
    }

    // Pulling down while the next page is on its way drops that page.
    void refreshDropsThePendingNextPage()
    {
        m_sandbox->setHandler(u"public"_s, u"goods"_s, [](const SandboxRequest &r) {
            return r.json.value(u"page"_s).toInt() == 2 ? page(11, 10, 400) : page(1, 10);
        });
        auto *list = open<MoreIntegralViewController>();
        QVERIFY(list);
        QVERIFY(waitRows(list->list(), 10));
        QSignalSpy dropped(list->list(), &PagedList::answerDropped);
        QVERIFY(list->list()->loadMore());
        list->list()->beginRefreshing();
        QVERIFY(dropped.wait(5000));
        QVERIFY(waitRows(list->list(), 10));
        QCOMPARE(list->list()->page(), 2);
        QCOMPARE(list->goodsAt(9).name, u"商品10"_s);
    }

    void bannerAndStatementScrollWithTheRows_data()
    {
        QTest::addColumn<bool>("exchange");
        QTest::newRow("exchange list, under its banner") << true;
        QTest::newRow("lottery list") << false;
    }
    // The banner above the first row and the statement line below the last
    // are the list's own header and footer: they scroll with the rows, and
    // the statement shows only once the rows are scrolled to their end.
    void bannerAndStatementScrollWithTheRows()
    {
        QFETCH(bool, exchange);
        GoodsListViewController *list = exchange ? static_cast<GoodsListViewController *>(open<MoreIntegralViewController>())
                                                 : open<LotteryViewController>();
        QVERIFY(list);
        m_sandbox->setOverride(u"public"_s, u"goods"_s, page(1, 7));
        list->list()->beginRefreshing();
        QVERIFY(waitRows(list->list(), 7));
        QListView *rows = list->list()->listView();
        QWidget *footer = list->copyrightView();
        QCOMPARE(list->list()->tableFooterView(), footer);
        QCOMPARE(footer->parentWidget(), rows->viewport());
        QWidget *header = exchange ? static_cast<MoreIntegralViewController *>(list)->headerView() : nullptr;
        QCOMPARE(list->list()->tableHeaderView(), header);
        const int headerHeight = header ? header->height() : 0;
        if (header) {
            QCOMPARE(header->parentWidget(), rows->viewport());
            QCOMPARE(header->height(), int(std::ceil(MoreIntegralViewController::bannerHeight())) + 10);
        }
        // At the top: the banner, then the first row right below it; the
        // statement waits below the last row, out of sight.
        QCOMPARE(rows->verticalScrollBar()->value(), 0);
        const QModelIndex first = list->list()->model()->index(0);
        const QModelIndex last = list->list()->model()->index(6);
        QCOMPARE(rows->visualRect(first).top(), headerHeight);
        QCOMPARE(rows->indexAt(QPoint(10, headerHeight + 5)), first);
        if (header)
            QCOMPARE(header->y(), 0);
        QVERIFY(footer->y() >= rows->viewport()->height());
        // Scrolled by 50: all of it moves together.
        rows->verticalScrollBar()->setValue(50);
        if (header)
            QCOMPARE(header->y(), -50);
        QCOMPARE(rows->visualRect(first).top(), headerHeight - 50);
        // At the end: the statement right below the last row, in sight.
        rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
        QCOMPARE(footer->y(), rows->visualRect(last).bottom() + 1);
        QCOMPARE(footer->geometry().bottom(), rows->viewport()->height() - 1);
        QVERIFY(footer->isVisible());
        QCOMPARE(footer->width(), rows->viewport()->width());
    }

    void garbledGoodsAreNoRows_data()
    {
        QTest::addColumn<bool>("nextPage");
        QTest::newRow("a pull-down") << false;
        QTest::newRow("the next page") << true;
    }
    // A goods answer garbled on its way (every field of the right answer of
    // another type or null, its status still good) names no goods: the list
    // keeps its rows and its page, and shows none of the garbage as goods.
    void garbledGoodsAreNoRows()
    {
        QFETCH(bool, nextPage);
        auto *list = open<MoreIntegralViewController>();
        QVERIFY(list);
        QVERIFY(waitRows(list->list(), 10));
        const GoodsModel first = list->goodsAt(0);
        for (quint64 salt : {1, 2, 3}) {
            m_sandbox->setHandler(u"public"_s, u"goods"_s, [this, salt](const SandboxRequest &request) {
                SandboxOverride right = m_sandbox->fixtureAnswer(request);
                right.body = SandboxChaos::garble(right.body, salt);
                return right;
            });
            const qsizetype asked = m_sandbox->requestsTo(u"public"_s, u"goods"_s).size();
            if (nextPage)
                QVERIFY(list->list()->loadMore());
            else
                list->list()->beginRefreshing();
            QVERIFY(waitForRequests(m_sandbox, u"public"_s, u"goods"_s, int(asked) + 1));
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QTRY_VERIFY(!list->list()->isRefreshing() && !list->list()->isLoadingMore());
            QCOMPARE(list->list()->rowCount(), 10);
            QCOMPARE(list->list()->page(), 2);
            QCOMPARE(list->goodsAt(0).goodsId, first.goodsId);
            QCOMPARE(list->goodsAt(0).name, first.name);
        }
    }

    // The exchange row's stock and badge.
    void exchangeRowTexts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("badge");
        QTest::newRow("10 left: red") << 10LL << u"剩余10"_s << u"ff4444"_s << QString();
        QTest::newRow("11 left: grey") << 11LL << u"剩余11"_s << u"666666"_s << QString();
        QTest::newRow("below 0: none, sold out") << -5LL << u"剩余0"_s << u"666666"_s << u"已抢光"_s;
    }
    void exchangeRowTexts()
    {
        QFETCH(qint64, count);
        QFETCH(QString, stock);
        QFETCH(QString, colour);
        QFETCH(QString, badge);
        const GoodsModel goods = GoodsModel::goodsWithDictionary(goodsDict(7, count, 30 * 86400),
                                                                 QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        MoreIngegralCell cell;
        cell.setCellH(122.5);
        cell.resize(375, 123);
        cell.setGoodsModel(goods);
        QCOMPARE(cell.lbl_Title()->text(), u"商品7"_s);
        QCOMPARE(cell.lbl_SubTitle()->text(), u"副标题"_s);
        QCOMPARE(cell.lbl_Money()->text(), u"100"_s);
        QCOMPARE(cell.lbl_SurplusAmount()->text(), stock);
        QCOMPARE(cell.lbl_SurplusAmount()->palette().color(QPalette::WindowText), Palette::color(QLatin1String(colour.toLatin1())));
        QCOMPARE(cell.btn_message()->isVisibleTo(&cell), !badge.isEmpty());
        if (!badge.isEmpty())
            QCOMPARE(cell.btn_message()->title(), badge);
        // The card leaves its 10-point gap under it.
        QVERIFY(qAbs(cell.card()->height() - (122.5 - 10)) <= 1);
        // Server text is never read as markup.
        QCOMPARE(cell.lbl_Title()->textFormat(), Qt::PlainText);
    }

    // The lottery list: one page of four, the hours badge of each row.
    void lotteryRowsShowTheirHours()
    {
        auto *list = open<LotteryViewController>();
        QVERIFY(list);
        QCOMPARE(list->title(), u"小积分抽大奖"_s);
        QVERIFY(waitRows(list->list(), 4));
        QCOMPARE(m_sandbox->requestsTo(u"public"_s, u"goods"_s).first().json,
                 (QJsonObject{{u"type"_s, 1}, {u"page"_s, 1}, {u"count"_s, 10}}));
        QCOMPARE(list->list()->footerState(), PagedList::FooterState::NoMoreData);
        QVERIFY(!list->list()->isFooterShown());
        auto *stamp = static_cast<LotteryCell *>(list->rowDelegate()->stamp());
        const QStringList expected{u"仅剩48小时"_s, QString(), u"已结束"_s, u"仅剩60小时"_s};
        for (int row = 0; row < 4; ++row) {
            const GoodsModel goods = list->goodsAt(row);
            QCOMPARE(goods.accessGoodsType, GoodsModel::kLottery);
            stamp->setGoodsModel(goods);
            QCOMPARE(stamp->btn_Date()->isVisibleTo(stamp), !expected[row].isEmpty());
            if (!expected[row].isEmpty())
                QCOMPARE(stamp->btn_Date()->title(), expected[row]);
        }
        // The fourth has not started yet and still counts its hours.
        QCOMPARE(list->goodsAt(3).markType, GoodsModel::kNotStarted);
    }

    // The lottery rows show neither name nor points: each prize's picture
    // carries them, one picture per prize, shown in its own aspect ratio.
    void lotteryPicturesCarryTheirPrizes()
    {
        auto *list = open<LotteryViewController>();
        QVERIFY(list);
        QVERIFY(waitRows(list->list(), 4));
        auto *stamp = static_cast<LotteryCell *>(list->rowDelegate()->stamp());
        QTRY_VERIFY(stamp->width() > 0 && stamp->icon()->height() > 0);
        QSet<QString> addresses;
        QList<QImage> pictures;
        for (int row = 0; row < 4; ++row) {
            const GoodsModel goods = list->goodsAt(row);
            addresses.insert(goods.smallImage);
            QTRY_VERIFY(!UrlImageLoader::shared()->cachedImage(QUrl(goods.smallImage)).isNull());
            stamp->setGoodsModel(goods);
            QVERIFY2(showsPictureUnstretched(stamp->icon(), goods.smallImage), qPrintable(goods.name));
            pictures.append(UrlImageLoader::shared()->cachedImage(QUrl(goods.smallImage)).toImage());
        }
        QCOMPARE(addresses.size(), 4);
        for (int a = 0; a < pictures.size(); ++a) {
            for (int b = a + 1; b < pictures.size(); ++b)
                QVERIFY(pictures.at(a) != pictures.at(b));
        }
    }

    // A tapped row opens its prize details with its record.
    void tappedRowOpensPrizeDetails()
    {
        auto *list = open<LotteryViewController>();
        QVERIFY(list);
        QVERIFY(waitRows(list->list(), 4));
        QListView *view = list->list()->listView();
        const QRect row = view->visualRect(list->list()->model()->index(1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(settle(m_nav, 3));
        auto *details = qobject_cast<PrizeDetailsViewController *>(m_nav->topViewController());
        QVERIFY(details);
        QCOMPARE(details->goodsModel().name, u"蓝牙音箱"_s);
        QCOMPARE(details->goodsModel().accessGoodsType, GoodsModel::kLottery);
    }
};

APP_TEST_MAIN(TestGoodsLists)
#include "tst_goodslists.moc"
