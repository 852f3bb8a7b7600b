// "我的红包", "过期券" and "抵扣券详情" against the sandbox: the requests they
// send (filter and order by row position, page numbers, the expired list's
// cursor), what a short, empty or failed page does to the list, the
// drop-down lists over their cover, and the voucher's details.
#include "credit/vouchers/VoucherTestKit.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "app/NavigationController.h"
#include "controls/DropViews.h"
#include "controls/JYWCoverView.h"
#include "controls/NoInfoView.h"
#include "credit/vouchers/CouponCell.h"
#include "credit/CreditScreens.h"
#include "credit/vouchers/DetailsViewController.h"
#include "credit/vouchers/PastDueCell.h"
#include "credit/vouchers/PastDueViewController.h"
#include "credit/vouchers/RedPacketViewController.h"
#include "platform/UrlOpener.h"
#include "security/CashTestHelp.h"
#include "support/HeavyHtml.h"
#include "support/HtmlStandIns.h"
#include "support/LocalResourceHtml.h"
#include "support/ParserHeavyHtml.h"
#include "support/StallMeter.h"
#include "support/StructuredHtml.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "ui/BaseLabel.h"
#include "ui/HtmlTextView.h"
#include "ui/NoHighlitedButton.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/ProblemDetailsViewController.h"
#include "ui/TopButton.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QListView>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

using namespace CashTestHelp;
using namespace VoucherTestKit;
using namespace Qt::StringLiterals;

namespace {

// `count` vouchers from id `first`, the k-th ending k + 1 days from today.
QJsonArray reds(qint64 first, int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(voucherEntry(first + i, 5 + i, i + 1));
    return list;
}

SandboxOverride redsAnswer(const QJsonArray &list, const QJsonArray &types = {})
{
    return SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"reds"_s, list}, {u"redTypes"_s, types}});
}

// Type entries whose codes are not their row positions.
QJsonArray oddTypes(const QString &first = u"通用"_s)
{
    return QJsonArray{QJsonObject{{u"type"_s, 7}, {u"name"_s, first}},
                      QJsonObject{{u"type"_s, 9}, {u"name"_s, u"现金"_s}}};
}

class RecordingOpener : public UrlOpener
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
};

} // namespace

class TestRedPackets : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;
    std::unique_ptr<TodayScope> m_today;

    QList<SandboxRequest> sent(const QString &endpoint) const
    {
        return const_cast<SandboxFixture &>(m_sandbox)->requestsTo(u"app"_s, endpoint);
    }

    // Answers the unused list page by page from `pages` (missing pages are
    // empty), with the given type entries.
    void answerUnusedPages(const QList<int> &pages, const QJsonArray &types = oddTypes())
    {
        m_sandbox->setHandler(u"app"_s, u"red/getUnusedRedList"_s, [pages, types](const SandboxRequest &request) {
            const int page = request.json.value(u"page"_s).toInt();
            qint64 first = 1;
            for (int p = 1; p < page; ++p)
                first += pages.value(p - 1);
            return redsAnswer(reds(first, pages.value(page - 1)), types);
        });
    }

    // The voucher details' description the sandbox answers from now on.
    // Building an answer of megabytes is the test's own work, not the app's
    // (the stall meter takes it out).
    void answerInfoWith(const QString &info)
    {
        const StallMeter::SetUp setUp;
        m_sandbox->setOverride(u"app"_s, u"red/getRedInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"info"_s, info}}));
    }

    // The details of voucher 77, opened over the list; nullptr when they did
    // not open.
    DetailsViewController *openDetails()
    {
        auto *details = new DetailsViewController;
        details->setRedPacketModel(RedPacketModel::redPacketWithDictionary(voucherEntry(77, 20, 12)));
        return CommonHelp::pushScreen(m_nav->topViewController(), details, false) && settle(m_nav, 2) ? details
                                                                                                        : nullptr;
    }

    // Back from the details with a tap; false when the list is not on top.
    bool leave(DetailsViewController *details)
    {
        QTest::mouseClick(details->leftBarButtonItem(), Qt::LeftButton);
        return settle(m_nav, 1);
    }

    template <typename Screen> Screen *openByClass(const QString &className, int depth = 2)
    {
        auto *screen = qobject_cast<Screen *>(CommonHelp::viewControllerWithClassName(className));
        if (!screen)
            return nullptr;
        m_nav->pushViewController(screen, false);
        return settle(m_nav, depth) ? screen : nullptr;
    }

    // Waits for the list's answer: no request of the list under way.
    static bool loaded(PagedList *list)
    {
        return QTest::qWaitFor([list] { return list->hasLoaded() && !list->isRefreshing() && !list->isLoadingMore(); },
                               5000);
    }

    static void tapList(QListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    static void tapRow(PagedList *list, int row)
    {
        QListView *view = list->listView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(list->model()->index(row)).center());
    }

    RedPacketViewController *openRedPackets()
    {
        auto *screen = openByClass<RedPacketViewController>(CreditScreens::kRedPacketViewController);
        return screen && loaded(screen->tableView()) ? screen : nullptr;
    }

private slots:
    void initTestCase()
    {
        AppSetUp::installStatusPresenter();
        registerCreditScreens();
    }

    void init()
    {
        TestKit::resetDevice();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        TestKit::signIn();
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(1, &opener);
        m_today = std::make_unique<TodayScope>();
    }

    void cleanup()
    {
        m_today.reset();
        UrlOpener::install(nullptr);
        QVERIFY(UserMoves::waitForNetworkQuiet());
    }

    // ---------------------------------------------------------------- my red packets

    void reachedFromMoreServicesWithTheFixtures()
    {
        // The 更多服务 row opens the screen.
        const QList<MoreServiceEntry> entries = MoreServices::entries();
        const auto entry = std::find_if(entries.cbegin(), entries.cend(),
                                        [](const MoreServiceEntry &e) { return e.title == u"我的红包"_s; });
        QVERIFY(entry != entries.cend());
        QCOMPARE(entry->identifier, CreditScreens::kRedPacketViewController);

        RedPacketViewController *screen = openRedPackets();
        QVERIFY(screen);
        QCOMPARE(screen->title(), u"我的红包"_s);
        const QJsonObject body = sent(u"red/getUnusedRedList"_s).first().json;
        QCOMPARE(body.value(u"merchantId"_s).toInt(), 10086);
        QCOMPARE(body.value(u"token"_s).toString(), TestKit::tokenOf(10086));
        QCOMPARE(body.value(u"count"_s).toInt(), 10);
        QCOMPARE(body.value(u"page"_s).toInt(), 1);
        QCOMPARE(body.value(u"type"_s).toInt(), 0);
        QCOMPARE(body.value(u"order"_s).toInt(), 0);
        // The sandbox's 25 vouchers: 10, 10, 5.
        QCOMPARE(screen->tableView()->rowCount(), 10);
        QStringList typeNames;
        for (const RedTypeModel &type : screen->redTypes())
            typeNames << type.name;
        QCOMPARE(typeNames, QStringList({u"全部"_s, u"通用"_s, u"现金"_s}));
        QCOMPARE(screen->redTypes().first().type, qint64(0));
        QVERIFY(screen->tableView()->loadMore());
        QVERIFY(loaded(screen->tableView()));
        QVERIFY(screen->tableView()->loadMore());
        QVERIFY(loaded(screen->tableView()));
        QCOMPARE(screen->tableView()->rowCount(), 25);
        QCOMPARE(sent(u"red/getUnusedRedList"_s).last().json.value(u"page"_s).toInt(), 3);
        // A short later page leaves the list loadable; the next, empty, ends it.
        QCOMPARE(screen->tableView()->footerState(), PagedList::FooterState::Idle);
        QVERIFY(screen->tableView()->loadMore());
        QVERIFY(loaded(screen->tableView()));
        QCOMPARE(screen->tableView()->footerState(), PagedList::FooterState::NoMoreData);
        QCOMPARE(screen->tableView()->footerText(), u"没有更多可用券啦"_s);
    }

    void pageSizesDecideTheFooter_data()
    {
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QList<PagedList::FooterState>>("footers");
        using F = PagedList::FooterState;
        QTest::newRow("10 then empty") << QList<int>{10} << QList<F>{F::Idle, F::NoMoreData};
        QTest::newRow("3: the end at once") << QList<int>{3} << QList<F>{F::NoMoreData};
        QTest::newRow("10, 4, then empty") << QList<int>{10, 4} << QList<F>{F::Idle, F::Idle, F::NoMoreData};
        QTest::newRow("empty") << QList<int>{} << QList<F>{F::Hidden};
    }
    void pageSizesDecideTheFooter()
    {
        QFETCH(QList<int>, pages);
        QFETCH(QList<PagedList::FooterState>, footers);
        answerUnusedPages(pages);
        RedPacketViewController *screen = openRedPackets();
        QVERIFY(screen);
        PagedList *list = screen->tableView();
        for (int i = 0; i < footers.size(); ++i) {
            if (i > 0) {
                QVERIFY(list->loadMore());
                QVERIFY(loaded(list));
            }
            QCOMPARE(list->footerState(), footers.at(i));
        }
        QVERIFY(!list->loadMore());
        int total = 0;
        for (int n : pages)
            total += n;
        QCOMPARE(list->rowCount(), total);
        QCOMPARE(screen->noView()->isVisible(), total == 0);
        QCOMPARE(screen->noView()->lbl_Title()->text(), u"目前没有可用红包~~"_s);
        QCOMPARE(list->findChild<QWidget *>(u"pagedListFooter"_s)->isVisible(), total > 0);
    }

    // The filter sends the chosen row's position, whatever the type's own
    // code; the order its position; both reload from page 1.
    void filterAndOrderSendPositions()
    {
        answerUnusedPages({10, 10});
        RedPacketViewController *screen = openRedPackets();
        QVERIFY(screen);
        QVERIFY(screen->tableView()->loadMore());
        QVERIFY(loaded(screen->tableView()));

        tap(screen->btn_All());
        QVERIFY(screen->btn_All()->isSelected());
        QVERIFY(screen->cover() && screen->cover()->isVisible());
        QVERIFY(screen->leftDropView() && screen->leftDropView()->isVisible());
        QCOMPARE(screen->leftDropView()->leftItemNames(), QStringList({u"全部"_s, u"通用"_s, u"现金"_s}));
        QCOMPARE(screen->btn_All()->arrowAngle(), 180.0);
        const int before = int(sent(u"red/getUnusedRedList"_s).size());
        tapList(screen->leftDropView(), 1);
        QVERIFY(loaded(screen->tableView()));
        QCOMPARE(sent(u"red/getUnusedRedList"_s).size(), before + 1);
        QJsonObject body = sent(u"red/getUnusedRedList"_s).last().json;
        QCOMPARE(body.value(u"type"_s).toInt(), 1);
        QCOMPARE(body.value(u"order"_s).toInt(), 0);
        QCOMPARE(body.value(u"page"_s).toInt(), 1);
        QCOMPARE(screen->btn_All()->title(), u"通用"_s);
        QVERIFY(!screen->btn_All()->isSelected());
        QTRY_VERIFY(!screen->leftDropView());
        QVERIFY(!screen->cover()->isVisible());
        QCOMPARE(screen->btn_All()->arrowAngle(), 360.0);
        QCOMPARE(screen->tableView()->rowCount(), 10);

        tap(screen->btn_DefaultSort());
        QVERIFY(screen->rightDropView());
        QCOMPARE(screen->rightDropView()->rightItems(), QStringList({u"默认排序"_s, u"时间短"_s}));
        tapList(screen->rightDropView(), 1);
        QVERIFY(loaded(screen->tableView()));
        body = sent(u"red/getUnusedRedList"_s).last().json;
        QCOMPARE(body.value(u"type"_s).toInt(), 1);
        QCOMPARE(body.value(u"order"_s).toInt(), 1);
        QCOMPARE(body.value(u"page"_s).toInt(), 1);
        QCOMPARE(screen->btn_DefaultSort()->title(), u"时间短"_s);
        // The refresh rebuilt the type list; the chosen row and title stay.
        QCOMPARE(screen->redPacketType(), qint64(1));
        QCOMPARE(screen->btn_All()->title(), u"通用"_s);
        // Load-more goes on with the same filter and order.
        QVERIFY(screen->tableView()->loadMore());
        QVERIFY(loaded(screen->tableView()));
        body = sent(u"red/getUnusedRedList"_s).last().json;
        QCOMPARE(body.value(u"page"_s).toInt(), 2);
        QCOMPARE(body.value(u"type"_s).toInt(), 1);
        QCOMPARE(body.value(u"order"_s).toInt(), 1);
    }

    // With one list open, the other button only closes it; the cover closes
    // whichever is open.
    void oneListAtATime()
    {
        RedPacketViewController *screen = openRedPackets();
        QVERIFY(screen);
        const int requests = int(sent(u"red/getUnusedRedList"_s).size());
        tap(screen->btn_All());
        QVERIFY(screen->leftDropView());
        tap(screen->btn_DefaultSort());
        QVERIFY(!screen->btn_All()->isSelected());
        QVERIFY(!screen->btn_DefaultSort()->isSelected());
        QTRY_VERIFY(!screen->leftDropView());
        QVERIFY(!screen->rightDropView());
        QVERIFY(!screen->cover()->isVisible());
        QCOMPARE(screen->btn_DefaultSort()->arrowAngle(), 0.0);

        tap(screen->btn_DefaultSort());
        QVERIFY(screen->rightDropView() && screen->cover()->isVisible());
        QCOMPARE(screen->btn_DefaultSort()->arrowAngle(), 180.0);
        // A tap on the dimmed area under the list.
        const QPoint below = screen->cover()->rect().bottomLeft() + QPoint(20, -20);
        QTest::mouseClick(screen->cover(), Qt::LeftButton, {}, below);
        QTRY_VERIFY(!screen->rightDropView());
        QVERIFY(!screen->cover()->isVisible());
        QVERIFY(!screen->btn_DefaultSort()->isSelected());
        QCOMPARE(screen->btn_DefaultSort()->arrowAngle(), 360.0);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(sent(u"red/getUnusedRedList"_s).size(), requests);
    }

    // A failed refresh keeps the rows and the page counter: the next pull-up
    // asks for the page after the last one, never page 1 again.
    void failedRefreshThenLoadMore()
    {
        answerUnusedPages({10, 10, 3});
        RedPacketViewController *screen = openRedPackets();
        QVERIFY(screen);
        PagedList *list = screen->tableView();
        QVERIFY(list->loadMore());
        QVERIFY(loaded(list));
        QCOMPARE(list->rowCount(), 20);
        m_sandbox->setOverride(u"app"_s, u"red/getUnusedRedList"_s, SandboxOverride::httpError(500));
        list->beginRefreshing();
        QVERIFY(QTest::qWaitFor([list] { return !list->isRefreshing(); }, 5000));
        QCOMPARE(list->rowCount(), 20);
        QVERIFY(!screen->noView()->isVisible());
        m_sandbox->clearOverride(u"app"_s, u"red/getUnusedRedList"_s);
        answerUnusedPages({10, 10, 3});
        QVERIFY(list->loadMore());
        QVERIFY(loaded(list));
        QCOMPARE(sent(u"red/getUnusedRedList"_s).last().json.value(u"page"_s).toInt(), 3);
        QCOMPARE(list->rowCount(), 23);
        QSet<qint64> ids;
        for (int row = 0; row < list->rowCount(); ++row)
            ids.insert(list->rowAt<RedPacketModel>(row).redPacketId);
        QCOMPARE(ids.size(), 23);
    }

    // A new type or order whose list fails to come keeps the rows of the
    // earlier choice; the buttons go back to that choice, and the next page
    // continues those rows instead of mixing in pages of the new choice.
    void failedChoiceKeepsTheShownOne_data()
    {
        QTest::addColumn<bool>("type");
        QTest::newRow("type") << true;
        QTest::newRow("order") << false;
    }
    void failedChoiceKeepsTheShownOne()
    {
        QFETCH(bool, type);
        const QList<int> pages{10, 10, 3};
        m_sandbox->setHandler(u"app"_s, u"red/getUnusedRedList"_s, [pages](const SandboxRequest &request) {
            if (request.json.value(u"type"_s).toInt() != 0 || request.json.value(u"order"_s).toInt() != 0)
                return SandboxOverride::httpError(500);
            const int page = request.json.value(u"page"_s).toInt();
            return redsAnswer(reds(1 + 10 * (page - 1), pages.value(page - 1)), oddTypes());
        });
        RedPacketViewController *screen = openRedPackets();
        QVERIFY(screen);
        PagedList *list = screen->tableView();
        QVERIFY(list->loadMore());
        QVERIFY(loaded(list));
        TopButton *button = type ? screen->btn_All() : screen->btn_DefaultSort();
        const QString title = button->title();
        tap(button);
        tapList(type ? static_cast<QListWidget *>(screen->leftDropView()) : screen->rightDropView(), 1);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(QTest::qWaitFor([list] { return !list->isRefreshing(); }, 5000));
        QCOMPARE(sent(u"red/getUnusedRedList"_s).last().json.value(type ? u"type"_s : u"order"_s).toInt(), 1);
        QCOMPARE(list->rowCount(), 20);
        QCOMPARE(button->title(), title);
        QCOMPARE(screen->redPacketType(), qint64(0));
        QCOMPARE(screen->redPacketOrder(), qint64(0));
        QVERIFY(list->loadMore());
        QVERIFY(loaded(list));
        const QJsonObject body = sent(u"red/getUnusedRedList"_s).last().json;
        QCOMPARE(body.value(u"page"_s).toInt(), 3);
        QCOMPARE(body.value(u"type"_s).toInt(), 0);
        QCOMPARE(body.value(u"order"_s).toInt(), 0);
        QCOMPARE(list->rowCount(), 23);
        QCOMPARE(list->rowAt<RedPacketModel>(22).redPacketId, qint64(23));
    }

    // An answer with a "des" (even one the status rules let through) keeps
    // the list as it was.
    void answerWithDesKeepsTheList()
    {
        answerUnusedPages({10});
        RedPacketViewController *screen = openRedPackets();
        QVERIFY(screen);
        m_sandbox->setOverride(u"app"_s, u"red/getUnusedRedList"_s,
                               SandboxOverride::json({{u"status"_s, 700001}, {u"des"_s, u"操作受限"_s},
                                                      {u"reds"_s, QJsonArray()}, {u"redTypes"_s, QJsonArray()}}));
        screen->tableView()->beginRefreshing();
        QVERIFY(QTest::qWaitFor([screen] { return !screen->tableView()->isRefreshing(); }, 5000));
        QCOMPARE(screen->tableView()->rowCount(), 10);
        QCOMPARE(screen->redTypes().size(), 3);
        QVERIFY(!screen->noView()->isVisible());
    }

    // Only the newest refresh rebuilds the type list: a late answer of an
    // older one changes neither rows nor types.
    void lateRefreshAnswerIsDropped()
    {
        int turn = 0;
        m_sandbox->setHandler(u"app"_s, u"red/getUnusedRedList"_s, [&turn](const SandboxRequest &) {
            ++turn;
            if (turn == 2)
                return redsAnswer(reds(100, 2), oddTypes(u"旧的"_s)).delayed(600);
            return redsAnswer(reds(200, 4), oddTypes(u"新的"_s));
        });
        RedPacketViewController *screen = openRedPackets();
        QVERIFY(screen);
        screen->tableView()->beginRefreshing();
        QVERIFY(UserMoves::waitForRequests(m_sandbox, u"app"_s, u"red/getUnusedRedList"_s, 2));
        screen->tableView()->beginRefreshing();
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(turn, 3);
        QCOMPARE(screen->tableView()->rowCount(), 4);
        QCOMPARE(screen->tableView()->rowAt<RedPacketModel>(0).redPacketId, qint64(200));
        QCOMPARE(screen->redTypes().value(1).name, u"新的"_s);
    }

    void couponCellTexts_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("overdue");
        QTest::addColumn<QString>("colour");
        QTest::newRow("6 days: red") << 6 << u"6天后过期"_s << QString(Palette::red);
        QTest::newRow("7 days: grey") << 7 << u"7天后过期"_s << QString(Palette::textMiddle);
        QTest::newRow("ends today") << 0 << u"0天后过期"_s << QString(Palette::red);
    }
    void couponCellTexts()
    {
        QFETCH(int, days);
        QFETCH(QString, overdue);
        QFETCH(QString, colour);
        const RedPacketModel red = RedPacketModel::redPacketWithDictionary(voucherEntry(5, 20, days));
        CouponCell cell;
        QCOMPARE(cell.lbl_overdueText(red), overdue);
        QCOMPARE(cell.lbl_overdueColor(red), ColorHelp::getColor(colour));
        QCOMPARE(CouponCell::lbl_moneyText(red), u"20"_s);
        QCOMPARE(CouponCell::lbl_dateText(red), u"有效期至%1"_s.arg(dayAfterToday(days)));
        QCOMPARE(CouponCell::lbl_contentText(red), u"还款抵扣金额"_s);
        QCOMPARE(CouponCell::lbl_nameText(red), u"还款红包5"_s);
        QCOMPARE(cell.lbl_moneyColor(), Palette::color(Palette::red));

        // The expired list marks used and expired, all grey.
        PastDueCell past;
        RedPacketModel used = red;
        used.isUse = true;
        QCOMPARE(past.lbl_overdueText(used), u"已使用"_s);
        QCOMPARE(past.lbl_overdueText(red), u"已过期"_s);
        for (const QColor &grey : {past.lbl_overdueColor(red), past.lbl_moneyColor(), past.textColor(true),
                                   past.textColor(false)})
            QCOMPARE(grey, Palette::color(Palette::textLight));
    }

    void rulesAndExpiredAndDetails()
    {
        RedPacketViewController *screen = openRedPackets();
        QVERIFY(screen);
        auto *rules = qobject_cast<QAbstractButton *>(screen->rightBarButtonItem());
        QVERIFY(rules);
        QCOMPARE(rules->text(), u"红包规则"_s);
        tap(rules);
        QVERIFY(settle(m_nav, 3));
        auto *page = qobject_cast<ProblemDetailsViewController *>(m_nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->title(), u"红包规则"_s);
        QCOMPARE(page->url(), u"hongbao.html"_s);
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));

        tap(screen->btn_PastDue());
        QVERIFY(settle(m_nav, 3));
        QVERIFY(qobject_cast<PastDueViewController *>(m_nav->topViewController()));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));

        const RedPacketModel third = screen->tableView()->rowAt<RedPacketModel>(2);
        tapRow(screen->tableView(), 2);
        QVERIFY(settle(m_nav, 3));
        auto *details = qobject_cast<DetailsViewController *>(m_nav->topViewController());
        QVERIFY(details);
        QVERIFY(UserMoves::waitForRequests(m_sandbox, u"app"_s, u"red/getRedInfo"_s, 1));
        QCOMPARE(sent(u"red/getRedInfo"_s).first().json.value(u"redPacketId"_s).toInteger(), third.redPacketId);
        QCOMPARE(details->lbl_name()->text(), third.redPacketName);
        QTRY_VERIFY(details->webView()->toPlainText().contains(u"使用说明"_s));
    }

    // ---------------------------------------------------------------- details

    void detailsShowTheVoucherAndItsHtml()
    {
        RecordingOpener opener;
        UrlOpener::install(&opener);
        answerInfoWith(u"<p>满100可用</p><script>document.write('脚本')</script>"
                       "<img src=\"%1x.png\"><a href=\"https://example.com/a\">活动</a>"
                       "<a href=\"file:///etc/passwd\">文件</a>"_s.arg(m_sandbox->baseUrl()));
        DetailsViewController *details = openDetails();
        QVERIFY(details);
        QCOMPARE(details->title(), u"抵扣券详情"_s);
        QCOMPARE(details->lbl_money()->text(), u"20"_s);
        QCOMPARE(details->lbl_money()->font().pixelSize(), 50);
        QCOMPARE(details->lbl_money()->palette().color(QPalette::WindowText), Palette::color(Palette::orange));
        QCOMPARE(details->lbl_date()->text(), u"有效期至%1"_s.arg(dayAfterToday(12)));
        QCOMPARE(details->lbl_name()->text(), u"还款红包77"_s);
        QTRY_VERIFY(details->webView()->toPlainText().contains(u"满100可用"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // No script ran or shows, and the picture was never asked for.
        QVERIFY(!details->webView()->toPlainText().contains(u"脚本"_s));
        for (const SandboxRequest &request : m_sandbox->requests())
            QVERIFY2(!request.path.endsWith(u"x.png"_s), qPrintable(request.path));
        // Links open in the system browser only when http(s).
        emit details->webView()->anchorClicked(QUrl(u"file:///etc/passwd"_s));
        emit details->webView()->anchorClicked(QUrl(u"https://example.com/a"_s));
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(u"https://example.com/a"_s)});
        QCOMPARE(m_nav->viewControllers().size(), 2);
    }

    // The description answered with its payload only, as its request names
    // it: an answer without a status is read as one of status 0, and the
    // description decides. One left out (or no text) is not read, never
    // shown blank; words without a status are the server's.
    void detailsAnsweredWithoutAStatus_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown"); // the description's words; empty: the failed state
        QTest::addColumn<QString>("told");  // a text in an overlay; empty: none
        const QString info = u"<p>满100可用</p>"_s;
        QTest::newRow("the description only") << QJsonObject{{u"info"_s, info}} << u"满100可用"_s << QString();
        QTest::newRow("status null, des null")
            << QJsonObject{{u"status"_s, QJsonValue::Null}, {u"des"_s, QJsonValue::Null}, {u"info"_s, info}}
            << u"满100可用"_s << QString();
        QTest::newRow("nothing at all") << QJsonObject{} << QString() << QString();
        QTest::newRow("a description that is no text") << QJsonObject{{u"info"_s, 100}} << QString() << QString();
        QTest::newRow("words without a status") << QJsonObject{{u"des"_s, u"红包不存在"_s}, {u"info"_s, info}}
                                                << QString() << u"红包不存在"_s;
        // A status that is there must be a whole number.
        QTest::newRow("status a text") << QJsonObject{{u"status"_s, u"0"_s}, {u"info"_s, info}} << QString()
                                       << JYWNetworkingHelp::serverErrorText();
    }
    void detailsAnsweredWithoutAStatus()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        m_sandbox->setOverride(u"app"_s, u"red/getRedInfo"_s, SandboxOverride::json(answer));
        DetailsViewController *details = openDetails();
        QVERIFY(details);
        QVERIFY(UserMoves::waitForRequests(m_sandbox, u"app"_s, u"red/getRedInfo"_s, 1));
        if (!told.isEmpty())
            QTRY_VERIFY2(UserMoves::overlayShown(told), qPrintable(UiProbe::overlayTexts().join(u", "_s)));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        if (told.isEmpty())
            QVERIFY2(!UserMoves::overlayShown(JYWNetworkingHelp::serverErrorText()),
                     "the answer was taken for a garbled one");
        if (shown.isEmpty()) {
            QTRY_VERIFY(details->failedView() && details->failedView()->isVisible());
            QVERIFY(!details->webView()->toPlainText().contains(u"满100可用"_s));
            // What the list handed on stays above it.
            QCOMPARE(details->lbl_name()->text(), u"还款红包77"_s);
            return;
        }
        QTRY_VERIFY(details->webView()->toPlainText().contains(shown));
        QVERIFY(!details->failedView() || !details->failedView()->isVisible());
    }

    // A description that names local files, resources and data: addresses
    // as pictures and style sheets: none is read (/dev/zero would never end)
    // and none shows.
    void detailsReadNothingLocal()
    {
        LocalResourceHtml local;
        answerInfoWith(local.html(u"本地资源不读"_s));
        DetailsViewController *details = openDetails();
        QVERIFY(details);
        QTRY_VERIFY(details->webView()->toPlainText().contains(u"本地资源不读"_s));
        QVERIFY(local.nothingReadBy(details->webView()));
    }

    // A description too heavy for the rich-text layout (tables 25 deep would
    // hold the window for minutes) shows its words at once, its tables past
    // the bound as their text.
    void tooDeepADescriptionShowsItsText()
    {
        const QString deep = u"<table><tr><td>"_s.repeated(25) + u"满100可用"_s + u"</td></tr></table>"_s.repeated(25);
        answerInfoWith(deep);
        QElapsedTimer timer;
        timer.start();
        DetailsViewController *details = openDetails();
        QVERIFY(details);
        QTRY_COMPARE(HeavyHtml::shownText(details->webView()), u"满100可用"_s);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }

    // Descriptions the layout could not bear (values past its arithmetic,
    // where it never ended; text, tables, scripts, directions and style
    // sheets that held the window for seconds), markup a count by hand
    // missed, text a reading by hand took minutes over, and what editors
    // write (a rich notice, an announcement of 100,000 characters) show
    // whole, as HTML rebuilt within the layout's bounds, to their last words
    // at the end of the scroll, and the screen goes back on a tap: no gap of
    // the window over 50 ms from opening to back (a screen full of colour
    // emoji too), and the app's memory grown by under 64 MB.
    // The stall benchmark walks the same rows, the window's gaps named per
    // row (HeavyHtml::screenRows).
    void heavyDescriptionsShowTheirTextAndTheScreenAnswers_data()
    {
        HeavyHtml::addRows(HeavyHtml::screenRows());
    }

    void heavyDescriptionsShowTheirTextAndTheScreenAnswers()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(QString, last);
        QFETCH(bool, mayEnd);
        const QString flow = u"HTML %1 (voucher)"_s.arg(QString::fromUtf8(QTest::currentDataTag()));
        answerInfoWith(html);
        const HeavyHtml::Held held = HeavyHtml::held([&](const auto &noteMemory) {
            StallMeter::step(flow + u": open"_s);
            DetailsViewController *details = openDetails();
            QVERIFY(details);
            HtmlTextView *view = details->webView();
            // The first piece shows at once, the last one a few turns later.
            QTRY_VERIFY2(!view->isWaiting() && !view->isFeeding() && !view->document()->isEmpty(), qPrintable(view->toPlainText().left(40)));
            const bool ended = mayEnd && HeavyHtml::endedByLimits(view);
            if (!ended)
                QVERIFY2(HeavyHtml::shownText(view).startsWith(text), qPrintable(view->toPlainText().left(40)));

            StallMeter::step(flow + u": laid out whole"_s);
            QVERIFY(HeavyHtml::laidOut(view));
            HeavyHtml::scrollToEnd(view);
            if (!ended)
                QVERIFY2(HeavyHtml::endsWith(view, last), qPrintable(HeavyHtml::shownText(view).right(40)));
            noteMemory();

            StallMeter::step(flow + u": back"_s);
            QVERIFY(leave(details));
        });
        QVERIFY2(held.isBrief(), qPrintable(held.text()));
    }

    // A description whose parse is the parser's own long work (formatting
    // elements copied with all their attributes into every paragraph) is
    // parsed in the HTML helper, never in the app: the window never waits
    // (no gap over 50 ms from opening to back), the app's memory grows by
    // under 64 MB, and the screen shows the description or the notice.
    void parserHeavyDescriptionsHoldNeitherTheWindowNorTheMemory_data() { ParserHeavyHtml::addRows(); }

    void parserHeavyDescriptionsHoldNeitherTheWindowNorTheMemory()
    {
        QFETCH(QString, html);
        const QString flow = u"HTML %1 (voucher)"_s.arg(QString::fromUtf8(QTest::currentDataTag()));
        answerInfoWith(html);
        const HeavyHtml::Held held = HeavyHtml::held([&](const auto &noteMemory) {
            StallMeter::step(flow + u": open"_s);
            DetailsViewController *details = openDetails();
            QVERIFY(details);
            // Shown: the description or the notice.
            QTRY_VERIFY_WITH_TIMEOUT(
                !details->webView()->isWaiting() && !details->webView()->toPlainText().isEmpty(), 20000);
            noteMemory();
            StallMeter::step(flow + u": back"_s);
            QVERIFY(leave(details));
        });
        QVERIFY2(held.isBrief(), qPrintable(held.text()));
    }

    // A helper that crashes, never answers, floods its output, answers
    // what is not text or text cut inside a character, or that its own
    // filter ends (it opened a file, connected, started a process or
    // replaced itself) is ended: the description's place shows the notice,
    // the window never waits on it and the screen goes back on a tap; the
    // next description, with the real helper, shows.
    void aFailingHelperLeavesTheNotice_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"crash", "hang", "flood", "garbage", "cut"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
        // Or answers what would hold the window (tables 25 deep, a
        // paragraph of 4 MiB, 20,000 runs in one paragraph): not laid out.
        for (const char *kind : {"deep", "paragraph", "runs"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
        for (const QString &kind : HtmlStandIns::breakers())
            QTest::newRow(qPrintable(kind)) << kind;
    }

    void aFailingHelperLeavesTheNotice()
    {
        QFETCH(QString, kind);
        answerInfoWith(u"<p>满100可用</p>"_s);
        {
            const HtmlStandIns::Use standIn(kind);
            const double worst = HeavyHtml::worstGapMs([&] {
                DetailsViewController *details = openDetails();
                QVERIFY(details);
                QTRY_COMPARE_WITH_TIMEOUT(details->webView()->toPlainText(), HtmlTextView::kFailedText.toString(),
                                          10000);
                QVERIFY(leave(details));
            });
            QVERIFY2(worst <= HeavyHtml::kGapBoundMs, qPrintable(u"%1 ms"_s.arg(worst)));
        }
        DetailsViewController *details = openDetails();
        QVERIFY(details);
        QTRY_COMPARE(HeavyHtml::shownText(details->webView()), u"满100可用"_s);
    }

    // A helper that answers in a frame the app reads, but not in the
    // rebuild's own form (a value past the rebuild's bounds, an attribute
    // twice, unquoted, single-quoted or led by blanks, in upper case, one
    // the element never keeps, a style past its bounds), or a table of the
    // rebuild's form costing far more than any it writes, is ended: the
    // description's place shows the notice and the window never waits on
    // the answer (the layout would have held it for seconds, or for good).
    // The same description rebuilt by the real helper shows.
    void answersNotInTheRebuildsFormLeaveTheNotice_data()
    {
        QTest::addColumn<QString>("html");
        for (const auto &[name, html] : HtmlStandIns::notRebuilt())
            QTest::newRow(qPrintable(name)) << html;
    }

    void answersNotInTheRebuildsFormLeaveTheNotice()
    {
        QFETCH(QString, html);
        const QString flow = u"HTML %1 (voucher)"_s.arg(QString::fromUtf8(QTest::currentDataTag()));
        answerInfoWith(html);
        {
            const HtmlStandIns::Use standIn(u"echo"_s);
            const double worst = HeavyHtml::worstGapMs([&] {
                StallMeter::step(flow + u": open"_s);
                DetailsViewController *details = openDetails();
                QVERIFY(details);
                QTRY_COMPARE_WITH_TIMEOUT(details->webView()->toPlainText(), HtmlTextView::kFailedText.toString(),
                                          10000);
                StallMeter::step(flow + u": back"_s);
                QVERIFY(leave(details));
            });
            QVERIFY2(worst <= HeavyHtml::kGapBoundMs, qPrintable(u"%1 ms"_s.arg(worst)));
        }
        DetailsViewController *details = openDetails();
        QVERIFY(details);
        QTRY_VERIFY_WITH_TIMEOUT(!details->webView()->isWaiting() && !details->webView()->isFeeding(), 10000);
        QVERIFY(details->webView()->toPlainText() != HtmlTextView::kFailedText.toString());
        QVERIFY(leave(details));
    }

    // The helper is given nothing of the app's: no variable of its
    // environment (a sanitizer build: the sanitizers' options), "/" as its
    // folder, no descriptor but its three pipes, not even one the app holds
    // without close-on-exec, as a library may, and no core dump.
    void theHelperGetsNothingOfTheApps()
    {
        const int held = ::open("/dev/null", O_RDONLY);
        QVERIFY(held > 2);
        const auto closeHeld = qScopeGuard([held] { ::close(held); });
        answerInfoWith(u"<p>满100可用</p>"_s);
        // No core dump, though the app's own may be written.
        const HtmlStandIns::CoreDumpsAllowed dumps;
        const HtmlStandIns::Use standIn(u"record"_s);
        DetailsViewController *details = openDetails();
        QVERIFY(details);
        QTRY_VERIFY(details->webView()->toPlainText().startsWith(u"variables:"_s));
        const auto given = HtmlStandIns::Record::from(details->webView()->toPlainText());
        QCOMPARE(given.variables, HtmlStandIns::allowedVariables());
        QCOMPARE(given.folder, u"/"_s);
        QCOMPARE(given.core, u"0"_s);
        QCOMPARE(given.descriptors, (QList<int>{0, 1, 2}));
        QVERIFY(leave(details));
    }

    // Details left while the helper still parses their description end that
    // parse: the next description goes to a fresh helper at once, where it
    // waited behind the parse up to the helper's 3 s limit.
    void detailsLeftWhileTheirParseRunsEndIt()
    {
        answerInfoWith(u"<p>满100可用</p>"_s);
        {
            // A parse that never ends.
            const HtmlStandIns::Use standIn(u"hang"_s);
            DetailsViewController *details = openDetails();
            QVERIFY(details);
            QTRY_VERIFY(details->webView()->isWaiting());
            QVERIFY(leave(details));
        }
        QElapsedTimer timer;
        timer.start();
        DetailsViewController *details = openDetails();
        QVERIFY(details);
        QTRY_COMPARE(HeavyHtml::shownText(details->webView()), u"满100可用"_s);
        QVERIFY2(timer.elapsed() < HtmlStandIns::kFreshHelperMs, qPrintable(u"%1 ms"_s.arg(timer.elapsed())));
    }

    // An emoji in a description shows in colour (the app's packages bring
    // an emoji font): the picture of the text holds coloured pixels that
    // the same text without the emoji lacks. A face that DejaVu Sans draws
    // too still shows in its grey outline: this Qt takes a character from
    // the first font that has it, before any emoji font.
    void emojiShowInColour_data()
    {
        QTest::addColumn<QString>("emoji");
        QTest::newRow("gift, red envelope") << u"\U0001F381\U0001F9E7"_s;
        QTest::newRow("face DejaVu draws") << u"\U0001F600"_s;
    }

    void emojiShowInColour()
    {
        QFETCH(QString, emoji);
        const auto colouredPixels = [this](const QString &html) {
            answerInfoWith(html);
            DetailsViewController *details = openDetails();
            if (!details)
                return -1;
            HtmlTextView *view = details->webView();
            if (!QTest::qWaitFor([view] { return !view->isWaiting() && !view->isFeeding() && !view->document()->isEmpty(); }))
                return -1;
            const QImage picture = view->viewport()->grab().toImage();
            int coloured = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor pixel = picture.pixelColor(x, y);
                    if (pixel.hsvSaturation() > 120 && pixel.value() > 120)
                        ++coloured;
                }
            }
            return leave(details) ? coloured : -1;
        };
        const int plain = colouredPixels(u"<p>限时优惠</p>"_s);
        const int withEmoji = colouredPixels(u"<p>限时优惠%1</p>"_s.arg(emoji));
        QVERIFY(plain >= 0 && withEmoji >= 0);
        QEXPECT_FAIL("face DejaVu draws", "this Qt draws the face from DejaVu Sans, the first font that has it",
                     Continue);
        QVERIFY2(withEmoji > plain + 20, qPrintable(u"%1 coloured pixels, %2 without the emoji"_s.arg(withEmoji).arg(plain)));
    }

    // A notice as editors write it (150 paragraphs, coloured and sized runs,
    // bold text under headings, a list, a table of five rows by four
    // columns, two pictures 1080 pixels wide) shows whole and formatted: its
    // headings, a real table, the list, bold and coloured runs, and the
    // pictures no wider than the view.
    void aRichNoticeShowsWholeAndFormatted()
    {
        answerInfoWith(HeavyHtml::richNotice());
        DetailsViewController *details = openDetails();
        QVERIFY(details);
        HtmlTextView *view = details->webView();
        QTRY_VERIFY(!view->isWaiting() && !view->isFeeding() && !view->document()->isEmpty());

        const QString text = HeavyHtml::shownText(view);
        for (int paragraph = 1; paragraph <= 150; ++paragraph) {
            if ((paragraph - 1) % 25 != 0)
                QVERIFY2(text.contains(u"第%1段："_s.arg(paragraph)), qPrintable(QString::number(paragraph)));
        }
        HeavyHtml::scrollToEnd(view);
        QVERIFY(HeavyHtml::endsWith(view, u"以上规则的最终解释权归澄禾所有。"_s));

        QTextDocument *document = view->document();
        int headings = 0;
        int items = 0;
        int pictures = 0;
        QStringList bold;
        QStringList coloured;
        const qreal textWidth = view->viewport()->width() - 2 * document->documentMargin();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() == 2)
                ++headings;
            if (block.textList() && block.textList()->count() == 5)
                ++items;
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat()) {
                    ++pictures;
                    QVERIFY(format.toImageFormat().width() <= textWidth);
                    QVERIFY(format.toImageFormat().width() > textWidth / 2);
                } else if (format.fontWeight() == QFont::Bold) {
                    bold << it.fragment().text();
                } else if (format.foreground().color() == QColor(0xff, 0x66, 0x00) && format.font().pixelSize() == 18) {
                    coloured << it.fragment().text();
                }
            }
        }
        QCOMPARE(headings, 6);
        QCOMPARE(items, 5);
        QCOMPARE(pictures, 2);
        QVERIFY(bold.count(u"分期手续费减半"_s) >= 140);
        QVERIFY(coloured.count(u"限时优惠"_s) >= 140);
        QList<QTextTable *> tables;
        for (QTextFrame *frame : document->rootFrame()->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(frame))
                tables << table;
        }
        QCOMPARE(tables.size(), 1);
        QCOMPARE(tables.first()->rows(), 5);
        QCOMPARE(tables.first()->columns(), 4);
        QCOMPARE(tables.first()->cellAt(4, 3).firstCursorPosition().block().text(), u"第5行第4列"_s);
    }

    // What editors write keeps its structure as a reader reads it, however
    // the description is fed: numbered lists their numbers, a rate table of
    // 200 rows one grid (a longer one its columns and its head in every
    // further grid), a table inside a cell its grid, a paragraph of 10,000
    // characters one paragraph (StructuredHtml); and the window never waits
    // over 50 ms for it.
    void structureShowsAsWritten_data() { StructuredHtml::addRows(); }

    void structureShowsAsWritten()
    {
        QFETCH(int, row);
        const QString flow = u"HTML %1 (voucher)"_s.arg(QString::fromUtf8(QTest::currentDataTag()));
        answerInfoWith(StructuredHtml::rows().at(row).html);
        const double worst = HeavyHtml::worstGapMs([&] {
            StallMeter::step(flow + u": open"_s);
            DetailsViewController *details = openDetails();
            QVERIFY(details);
            const QString wrong = StructuredHtml::wrongOnceShown(details->webView(), row);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            StallMeter::step(flow + u": back"_s);
            QVERIFY(leave(details));
        });
        QVERIFY2(worst <= HeavyHtml::kGapBoundMs, qPrintable(u"%1 ms"_s.arg(worst)));
    }

    void detailsWithoutAVoucherAskNothing()
    {
        QVERIFY(openByClass<DetailsViewController>(CreditScreens::kDetailsViewController));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(sent(u"red/getRedInfo"_s).isEmpty());
    }

    // ---------------------------------------------------------------- expired

    // The cursor: none at a refresh, the last voucher received after each
    // page, kept by an empty page and by a failed refresh.
    void expiredListPagesByCursor()
    {
        QList<QJsonArray> pages{reds(3001, 10), reds(3011, 6), QJsonArray()};
        m_sandbox->setHandler(u"app"_s, u"red/getInvalidRedList"_s, [pages](const SandboxRequest &request) {
            const qint64 cursor = request.json.value(u"redPacketId"_s).toInteger();
            const int page = cursor == 0 ? 0 : cursor == 3010 ? 1 : 2;
            return redsAnswer(pages.value(page));
        });
        auto *screen = openByClass<PastDueViewController>(CreditScreens::kPastDueViewController);
        QVERIFY(screen);
        QCOMPARE(screen->title(), u"过期券"_s);
        PagedList *list = screen->tableView();
        QVERIFY(loaded(list));
        QVERIFY(!sent(u"red/getInvalidRedList"_s).first().json.contains(u"redPacketId"_s));
        QCOMPARE(sent(u"red/getInvalidRedList"_s).first().json.value(u"count"_s).toInt(), 10);
        QCOMPARE(list->footerState(), PagedList::FooterState::Idle);
        QVERIFY(list->loadMore());
        QVERIFY(loaded(list));
        QCOMPARE(sent(u"red/getInvalidRedList"_s).last().json.value(u"redPacketId"_s).toInteger(), 3010);
        QCOMPARE(list->rowCount(), 16);
        // A second page of 6 leaves it loadable and moves the cursor to its sixth.
        QCOMPARE(list->footerState(), PagedList::FooterState::Idle);
        QCOMPARE(list->cursor().toLongLong(), 3016);

        // A refresh that fails keeps rows and cursor.
        m_sandbox->setOverride(u"app"_s, u"red/getInvalidRedList"_s, SandboxOverride::drop());
        list->beginRefreshing();
        QVERIFY(QTest::qWaitFor([list] { return !list->isRefreshing(); }, 15000));
        QVERIFY(!sent(u"red/getInvalidRedList"_s).last().json.contains(u"redPacketId"_s));
        QCOMPARE(list->rowCount(), 16);
        m_sandbox->clearOverride(u"app"_s, u"red/getInvalidRedList"_s);
        m_sandbox->setHandler(u"app"_s, u"red/getInvalidRedList"_s, [pages](const SandboxRequest &request) {
            return redsAnswer(request.json.value(u"redPacketId"_s).toInteger() == 3016 ? QJsonArray() : pages.value(0));
        });
        QVERIFY(list->loadMore());
        QVERIFY(loaded(list));
        QCOMPARE(sent(u"red/getInvalidRedList"_s).last().json.value(u"redPacketId"_s).toInteger(), 3016);
        QCOMPARE(list->rowCount(), 16);
        QCOMPARE(list->footerState(), PagedList::FooterState::NoMoreData);
        QCOMPARE(list->footerText(), u"没有更多可用券啦"_s);
        QCOMPARE(list->cursor().toLongLong(), 3016);

        // A tap opens the voucher's details.
        tapRow(list, 15);
        QVERIFY(settle(m_nav, 3));
        auto *details = qobject_cast<DetailsViewController *>(m_nav->topViewController());
        QVERIFY(details && details->redPacketModel());
        QCOMPARE(details->redPacketModel()->redPacketId, qint64(3016));
    }

    void expiredShortAndEmptyFirstPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("4: the end at once") << 4;
        QTest::newRow("empty") << 0;
    }
    void expiredShortAndEmptyFirstPages()
    {
        QFETCH(int, count);
        m_sandbox->setOverride(u"app"_s, u"red/getInvalidRedList"_s, redsAnswer(reds(3001, count)));
        auto *screen = openByClass<PastDueViewController>(CreditScreens::kPastDueViewController);
        QVERIFY(screen);
        QVERIFY(loaded(screen->tableView()));
        QCOMPARE(screen->tableView()->footerState(),
                 count ? PagedList::FooterState::NoMoreData : PagedList::FooterState::Hidden);
        QCOMPARE(screen->noView()->isVisible(), count == 0);
        QCOMPARE(screen->noView()->lbl_Title()->text(), u"没有红包记录~~"_s);
    }

    void expiredFixtureWalksToItsEnd()
    {
        // The fixture's dates count back from the real today.
        m_today.reset();
        auto *screen = openByClass<PastDueViewController>(CreditScreens::kPastDueViewController);
        QVERIFY(screen);
        PagedList *list = screen->tableView();
        QVERIFY(loaded(list));
        while (list->loadMore())
            QVERIFY(loaded(list));
        QCOMPARE(list->rowCount(), 23);
        QCOMPARE(list->footerState(), PagedList::FooterState::NoMoreData);
        bool used = false;
        bool expired = false;
        for (int row = 0; row < list->rowCount(); ++row) {
            const RedPacketModel red = list->rowAt<RedPacketModel>(row);
            QVERIFY(red.hasOverdue() && red.overdue < 0);
            (red.isUsed() ? used : expired) = true;
        }
        QVERIFY(used && expired);
    }
};

APP_TEST_MAIN(TestRedPackets)
#include "tst_redpackets.moc"
