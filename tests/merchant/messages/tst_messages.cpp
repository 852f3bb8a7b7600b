#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "AppScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "app/TabBarController.h"
#include "merchant/messages/InfoCell.h"
#include "merchant/messages/InfoCenterEditViewController.h"
#include "merchant/messages/InfoDetailViewController.h"
#include "support/HeavyHtml.h"
#include "support/HtmlStandIns.h"
#include "support/LocalResourceHtml.h"
#include "support/ParserHeavyHtml.h"
#include "support/StructuredHtml.h"
#include "support/StallMeter.h"
#include "platform/UrlOpener.h"
#include "ui/BaseLabel.h"
#include "ui/HtmlTextView.h"
#include "ui/NoHighlitedButton.h"
#include "ui/PagedList.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QScopeGuard>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The other tabs stand in quietly, so every request seen here is the message centre's.
class QuietTab : public ViewController
{
public:
    explicit QuietTab(const QString &name) { setObjectName(name); }
};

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

QList<qint64> idsOf(const QJsonValue &list)
{
    QList<qint64> ids;
    const QJsonArray array = list.toArray();
    for (const QJsonValue &v : array)
        ids.append(v.toInteger());
    return ids;
}

QJsonObject message(qint64 id, bool read)
{
    return {{QStringLiteral("messageId"), id},
            {QStringLiteral("title"), QStringLiteral("消息%1").arg(id)},
            {QStringLiteral("content"), QStringLiteral("内容")},
            {QStringLiteral("createDate"), QStringLiteral("2026-12-12 09:00:00")},
            {QStringLiteral("isRead"), read}};
}

SandboxOverride page(const QList<QJsonObject> &messages)
{
    QJsonArray list;
    for (const QJsonObject &m : messages)
        list.append(m);
    return SandboxOverride::json(
        {{QStringLiteral("status"), 0}, {QStringLiteral("des"), QString()}, {QStringLiteral("messageList"), list}});
}

} // namespace

// The message tab and the message page in the real tab bar against the
// sandbox, whose fixtures hold 27 messages (ids 127 down to 101).
class TestMessages : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;
    RecordingOpener m_opener;

    static TabBarController *tabs() { return qobject_cast<TabBarController *>(Window::keyWindow()->rootViewController()); }
    static NavigationController *stack()
    {
        return qobject_cast<NavigationController *>(tabs()->viewControllers().at(tabs()->messageTabIndex()));
    }
    static InfoCenterEditViewController *centre()
    {
        return qobject_cast<InfoCenterEditViewController *>(stack()->viewControllers().value(0));
    }

    QList<SandboxRequest> requests(const QString &path) const
    {
        return const_cast<SandboxFixture &>(m_sandbox)->requestsTo(QStringLiteral("merchant"), path);
    }

    // The message page's text the sandbox answers from now on. Building an
    // answer of megabytes is the test's own work, not the app's (the stall
    // meter takes it out).
    void answerDetailWith(const QString &content)
    {
        const StallMeter::SetUp setUp;
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("message/getDetailMessage"),
                               SandboxOverride::json({{QStringLiteral("status"), 0},
                                                      {QStringLiteral("des"), QString()},
                                                      {QStringLiteral("detailContent"), content}}));
    }

    // The third message's page, opened from the centre with a tap; nullptr
    // when it did not open.
    static InfoDetailViewController *openThirdMessage()
    {
        centre()->tapRow(2);
        return UiProbe::waitForStack(stack(), 2) ? qobject_cast<InfoDetailViewController *>(stack()->topViewController())
                                                 : nullptr;
    }

    // Back from a message's page with a tap; false when the centre is not
    // on top.
    static bool leave(InfoDetailViewController *detail)
    {
        QTest::mouseClick(detail->leftBarButtonItem(), Qt::LeftButton);
        return UiProbe::waitForStack(stack(), 1);
    }

    // Signs in and opens the message tab; waits for the first page.
    void openCentre(int rows = 10)
    {
        TestKit::resetDevice();
        TestKit::signIn();
        UiProbe::showRoot(CommonHelp::showCurrentController());
        tabs()->setSelectedIndex(tabs()->messageTabIndex());
        QVERIFY(centre());
        QTRY_VERIFY(centre()->list() && centre()->list()->hasLoaded());
        QTRY_VERIFY(!centre()->list()->isRefreshing());
        QCOMPARE(centre()->list()->rowCount(), rows);
    }

    static QAbstractButton *editItem() { return qobject_cast<QAbstractButton *>(centre()->rightBarButtonItem()); }

    void tick(int row)
    {
        centre()->tapRow(row);
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        CommonHelp::replaceScreen(QStringLiteral("Home"), QStringLiteral("homeVC"),
                                   [] { return new QuietTab(QStringLiteral("HomeViewController")); });
        CommonHelp::replaceScreen(CommonHelp::kClassNames, QStringLiteral("ProductViewController"),
                                  [] { return new QuietTab(QStringLiteral("ProductViewController")); });
        StatusPresenter::install(&m_presenter);
        UrlOpener::install(&m_opener);
    }

    void cleanupTestCase() { UrlOpener::install(nullptr); }

    void init()
    {
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        m_opener.opened.clear();
    }

    void cleanup() { UiProbe::waitForNoOverlay(); }

    void pagesByTheLastMessageId()
    {
        openCentre();
        InfoCenterEditViewController *screen = centre();
        QCOMPARE(screen->title(), QStringLiteral("消息中心"));
        auto asked = requests(QStringLiteral("message/getMessage"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().json.value(QStringLiteral("messageId")).toInteger(), 0);
        QCOMPARE(asked.first().json.value(QStringLiteral("count")).toInteger(), 10);
        QCOMPARE(asked.first().json.value(QStringLiteral("token")).toString(), QStringLiteral("sandbox-token-10086"));
        QCOMPARE(screen->messageId(), 118);
        QCOMPARE(screen->list()->footerState(), PagedList::FooterState::Idle);

        const QList<qint64> cursors{118, 108, 101};
        const QList<int> totals{20, 27, 27};
        for (int i = 0; i < cursors.size(); ++i) {
            QVERIFY(screen->list()->loadMore());
            QTRY_VERIFY(!screen->list()->isLoadingMore());
            asked = requests(QStringLiteral("message/getMessage"));
            QCOMPARE(asked.last().json.value(QStringLiteral("messageId")).toInteger(), cursors.at(i));
            QCOMPARE(screen->list()->rowCount(), totals.at(i));
        }
        // A short page after the first leaves the footer ready; only the empty one ends it.
        QCOMPARE(screen->list()->footerState(), PagedList::FooterState::NoMoreData);
        QCOMPARE(screen->messageId(), 101);
        QCOMPARE(screen->infoArray().first().messageId, 127);
        QCOMPARE(screen->infoArray().last().messageId, 101);
    }

    void firstShortPageEndsTheListAtOnce()
    {
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("message/getMessage"),
                               page({message(5, false), message(4, true)}));
        openCentre(2);
        QCOMPARE(centre()->list()->footerState(), PagedList::FooterState::NoMoreData);
        QVERIFY(!centre()->list()->loadMore());
    }

    void everyAppearanceRefreshesTheBadgeAndTheFirstPage()
    {
        openCentre();
        QCOMPARE(requests(QStringLiteral("merchant/getMerchantInfo")).size(), 1);
        // The sandbox merchant has 8 unread messages.
        QTRY_COMPARE(tabs()->badgeValue(tabs()->messageTabIndex()), QStringLiteral("8"));
        tabs()->setSelectedIndex(0);
        tabs()->setSelectedIndex(tabs()->messageTabIndex());
        QTRY_COMPARE(requests(QStringLiteral("merchant/getMerchantInfo")).size(), 2);
        QTRY_COMPARE(requests(QStringLiteral("message/getMessage")).size(), 2);
        QCOMPARE(requests(QStringLiteral("message/getMessage")).last().json.value(QStringLiteral("messageId")).toInteger(),
                 0);
    }

    void emptyListShowsTheEmptyState()
    {
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("message/getMessage"), page({}));
        openCentre(0);
        QTRY_VERIFY(centre()->noView()->isVisible());
        QCOMPARE(centre()->noView()->lbl_Title()->text(), QStringLiteral("还没有消息哦~~"));
        QCOMPARE(centre()->noView()->iconName(), QStringLiteral("nomessage90"));
        QVERIFY(!centre()->rightBarButtonItem());
        QCOMPARE(centre()->list()->footerState(), PagedList::FooterState::Hidden);
    }

    void unreadMarksFollowTheAnswer()
    {
        openCentre();
        const QList<InfoModel> rows = centre()->infoArray();
        // Fixture: every third message of the first page is read.
        QCOMPARE(rows.at(0).isRead, false);
        QCOMPARE(rows.at(2).isRead, true);
        QCOMPARE(rows.at(0).title, QStringLiteral("账单到账通知"));
        QCOMPARE(rows.at(0).createDate, QStringLiteral("2026-12-12 09:00:00"));
    }

    void selectAllThenReadAllSendsTheUnreadIds()
    {
        openCentre();
        InfoCenterEditViewController *screen = centre();
        QTest::mouseClick(editItem(), Qt::LeftButton);
        QVERIFY(screen->isEdit());
        QVERIFY(screen->footerView()->isVisible());
        QVERIFY(tabs()->isTabBarHidden());
        QVERIFY(!screen->readAllItem()->isEnabled());
        QVERIFY(!screen->deleteItem()->isEnabled());
        auto *all = qobject_cast<QAbstractButton *>(screen->leftBarButtonItem());
        QVERIFY(all);
        QCOMPARE(all->text(), QStringLiteral("全选"));
        // Twice: each id once.
        QTest::mouseClick(all, Qt::LeftButton);
        QTest::mouseClick(qobject_cast<QAbstractButton *>(screen->leftBarButtonItem()), Qt::LeftButton);
        QCOMPARE(screen->selectedRow().size(), 10);
        QVERIFY(screen->readAllItem()->isEnabled());

        QList<qint64> unread;
        for (const InfoModel &m : screen->infoArray()) {
            if (!m.isRead)
                unread.append(m.messageId);
        }
        QTest::mouseClick(screen->readAllItem(), Qt::LeftButton);
        QTRY_COMPARE(requests(QStringLiteral("message/readMessage")).size(), 1);
        QCOMPARE(idsOf(requests(QStringLiteral("message/readMessage")).first().json.value(QStringLiteral("readList"))),
                 unread);
        QTRY_VERIFY(!screen->isEdit());
        QVERIFY(UiProbe::overlayTexts().contains(QStringLiteral("全部已阅读！")));
        for (const InfoModel &m : screen->infoArray()) {
            QVERIFY(m.isRead);
            QVERIFY(!m.selected);
        }
        QVERIFY(!tabs()->isTabBarHidden());
        QVERIFY(!screen->footerView()->isVisible());
        QCOMPARE(editItem()->text(), QStringLiteral("编辑"));
        // The badge is asked for again.
        QTRY_COMPARE(requests(QStringLiteral("merchant/getMerchantInfo")).size(), 2);
    }

    void toolbarDeleteSendsTheTickedIdsInOrder()
    {
        openCentre();
        InfoCenterEditViewController *screen = centre();
        screen->edit();
        tick(3);
        tick(1);
        tick(5);
        tick(5); // unticked again
        QCOMPARE(screen->operationArray(), (QList<qint64>{124, 126}));
        QTest::mouseClick(screen->deleteItem(), Qt::LeftButton);
        QTRY_COMPARE(requests(QStringLiteral("message/deleteMessage")).size(), 1);
        QCOMPARE(idsOf(requests(QStringLiteral("message/deleteMessage")).first().json.value(QStringLiteral("deleteList"))),
                 (QList<qint64>{124, 126}));
        QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("删除成功！")));
        QCOMPARE(screen->list()->rowCount(), 8);
        QVERIFY(!screen->isEdit());
        for (const InfoModel &m : screen->infoArray()) {
            QVERIFY(m.messageId != 124 && m.messageId != 126);
            QVERIFY(!m.selected);
        }
    }

    void failedDeleteKeepsListSelectionAndEditMode()
    {
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("message/deleteMessage"),
                               SandboxOverride::json({{QStringLiteral("status"), 100500},
                                                      {QStringLiteral("des"), QStringLiteral("删除失败")}}));
        openCentre();
        InfoCenterEditViewController *screen = centre();
        screen->edit();
        tick(0);
        screen->removeButtonClick();
        QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("删除失败")));
        QCOMPARE(screen->list()->rowCount(), 10);
        QVERIFY(screen->isEdit());
        QCOMPARE(screen->operationArray(), QList<qint64>{127});
    }

    void swipeDeleteRemovesTheRowAtOnce()
    {
        openCentre();
        InfoCenterEditViewController *screen = centre();
        QListView *view = screen->list()->listView();
        const QRect rowRect = view->visualRect(screen->list()->model()->index(1));
        // A swipe to the left shows "删除" on that row only.
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowRect.center());
        QTest::mouseMove(view->viewport(), rowRect.center() - QPoint(80, 0));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowRect.center() - QPoint(80, 0));
        QCOMPARE(screen->cell()->swipedRow(), 1);
        QCOMPARE(requests(QStringLiteral("message/readMessage")).size(), 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, InfoCell::deleteButtonRect(rowRect).center());
        QTRY_COMPARE(requests(QStringLiteral("message/deleteMessage")).size(), 1);
        QCOMPARE(idsOf(requests(QStringLiteral("message/deleteMessage")).first().json.value(QStringLiteral("deleteList"))),
                 QList<qint64>{126});
        QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("删除成功！")));
        QCOMPARE(screen->list()->rowCount(), 9);
        QCOMPARE(screen->infoArray().at(1).messageId, 125);
        QCOMPARE(screen->cell()->swipedRow(), -1);
        // No detail opened by the swipe or the button.
        QCOMPARE(stack()->viewControllers().size(), 1);
    }

    // Once the last row is deleted (by a swipe or the toolbar) the screen
    // asks at once for the messages after the cursor, the last message it
    // received, and shows them or the empty state.
    void deletingTheLastRowAsksForTheMessagesAfterIt_data()
    {
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<QList<qint64>>("following");
        QTest::newRow("swipe, nothing follows") << false << QList<qint64>{};
        QTest::newRow("toolbar, nothing follows") << true << QList<qint64>{};
        QTest::newRow("swipe, two follow") << false << QList<qint64>{6, 5};
        QTest::newRow("toolbar, two follow") << true << QList<qint64>{6, 5};
    }
    void deletingTheLastRowAsksForTheMessagesAfterIt()
    {
        QFETCH(bool, toolbar);
        QFETCH(QList<qint64>, following);
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("message/getMessage"),
                               page({message(8, false), message(7, false)}));
        openCentre(2);
        InfoCenterEditViewController *screen = centre();
        QCOMPARE(screen->messageId(), 7);
        QList<QJsonObject> next;
        for (qint64 id : following)
            next << message(id, false);
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("message/getMessage"), page(next));
        if (toolbar) {
            screen->edit();
            tick(0);
            tick(1);
            screen->removeButtonClick();
        } else {
            screen->swipeRow(0);
            screen->deleteSwipedRow();
            QTRY_COMPARE(screen->list()->rowCount(), 1);
            screen->swipeRow(0);
            screen->deleteSwipedRow();
        }
        QTRY_COMPARE(requests(QStringLiteral("message/getMessage")).size(), 2);
        const QJsonObject asked = requests(QStringLiteral("message/getMessage")).last().json;
        QCOMPARE(asked.value(QStringLiteral("messageId")).toInteger(), 7);
        QCOMPARE(asked.value(QStringLiteral("count")).toInteger(), 10);
        QTRY_VERIFY(!screen->list()->isLoadingMore());
        QCOMPARE(screen->list()->rowCount(), int(following.size()));
        if (following.isEmpty()) {
            QTRY_VERIFY(screen->noView()->isVisible());
            QVERIFY(!screen->rightBarButtonItem());
        } else {
            QCOMPARE(screen->infoArray().first().messageId, following.first());
            QCOMPARE(screen->messageId(), following.last());
            QVERIFY(!screen->noView()->isVisible());
        }
    }

    // The list keeps two lines' worth of a message's content: a long one is
    // cut once when its row is filled, and painting the list stays quick.
    void longContentIsCutOnceWhenTheRowIsFilled()
    {
        QJsonObject longMessage = message(9, false);
        longMessage.insert(QStringLiteral("content"), QString(100000, u'长'));
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("message/getMessage"),
                               page({longMessage, message(8, true)}));
        openCentre(2);
        InfoCenterEditViewController *screen = centre();
        const InfoModel row = screen->infoArray().first();
        QCOMPARE(row.content.size(), InfoCell::kContentLength);
        // Painting lays out at most the kept text, never the whole message.
        QElapsedTimer painting;
        painting.start();
        const QImage picture = screen->list()->listView()->viewport()->grab().toImage();
        QVERIFY(!picture.isNull());
        QVERIFY2(painting.elapsed() < 10000, qPrintable(QString::number(painting.elapsed())));
    }

    void rowIndexesOutOfRangeDoNothing()
    {
        openCentre();
        InfoCenterEditViewController *screen = centre();
        screen->tapRow(-1);
        screen->tapRow(10);
        screen->swipeRow(42);
        screen->deleteSwipedRow();
        screen->edit();
        screen->tapRow(99);
        QVERIFY(screen->selectedRow().isEmpty());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(requests(QStringLiteral("message/deleteMessage")).size(), 0);
        QCOMPARE(requests(QStringLiteral("message/readMessage")).size(), 0);
    }

    void unreadTapMarksReadThenOpensTheDetail()
    {
        openCentre();
        InfoCenterEditViewController *screen = centre();
        QListView *view = screen->list()->listView();
        // Row 1: message 126, unread, whose page holds a script and a link.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(screen->list()->model()->index(1)).center());
        QVERIFY(UiProbe::waitForStack(stack(), 2));
        QCOMPARE(idsOf(requests(QStringLiteral("message/readMessage")).first().json.value(QStringLiteral("readList"))),
                 QList<qint64>{126});
        QVERIFY(screen->infoArray().at(1).isRead);
        auto *detail = qobject_cast<InfoDetailViewController *>(stack()->topViewController());
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("消息详情"));
        QCOMPARE(detail->lbl_Title()->text(), QStringLiteral("提现成功"));
        QCOMPARE(detail->lbl_Title()->textFormat(), Qt::PlainText);
        QCOMPARE(detail->lbl_CreateDate()->text(), QStringLiteral("2026-12-12 13:07:00"));
        QTRY_VERIFY(detail->webView()->toPlainText().contains(QStringLiteral("已成功转入尾号 6688 的银行卡")));
        const auto asked = requests(QStringLiteral("message/getDetailMessage"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().json.value(QStringLiteral("messageId")).toInteger(), 126);
        // The script is not run (nor shown).
        QVERIFY(!detail->webView()->toPlainText().contains(QStringLiteral("document.title")));
        QCOMPARE(detail->title(), QStringLiteral("消息详情"));
        QVERIFY(!detail->webView()->openLinks());
        QVERIFY(!detail->webView()->openExternalLinks());
        // The detail itself does not mark anything read.
        QCOMPARE(requests(QStringLiteral("message/readMessage")).size(), 1);
    }

    // Against a sandbox that remembers what is read, the badge counts what
    // is still unread: it drops when a message is opened and read, and again
    // after 全部已读, and a deleted unread message no longer counts.
    void theBadgeDropsAsMessagesAreRead()
    {
        m_sandbox->setRemembering(true);
        const auto forget = qScopeGuard([this] { m_sandbox->setRemembering(false); });
        openCentre();
        InfoCenterEditViewController *screen = centre();
        const int tab = tabs()->messageTabIndex();
        // The fixtures' eight unread messages: seven on the first page, one on the second.
        QTRY_COMPARE(tabs()->badgeValue(tab), QStringLiteral("8"));

        // Row 1: message 126, unread; read by opening it, then back.
        QListView *view = screen->list()->listView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(screen->list()->model()->index(1)).center());
        QVERIFY(UiProbe::waitForStack(stack(), 2));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        stack()->popViewControllerAnimated(false);
        QVERIFY(UiProbe::waitForStack(stack(), 1));
        QTRY_COMPARE(tabs()->badgeValue(tab), QStringLiteral("7"));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY(!screen->list()->isRefreshing());

        // Swipe-delete an unread one (row 0: message 127).
        QCOMPARE(screen->infoArray().at(0).messageId, 127);
        QVERIFY(!screen->infoArray().at(0).isRead);
        const QRect rowRect = view->visualRect(screen->list()->model()->index(0));
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowRect.center());
        QTest::mouseMove(view->viewport(), rowRect.center() - QPoint(80, 0));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowRect.center() - QPoint(80, 0));
        QCOMPARE(screen->cell()->swipedRow(), 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, InfoCell::deleteButtonRect(rowRect).center());
        QTRY_COMPARE(requests(QStringLiteral("message/deleteMessage")).size(), 1);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();

        // 全选, 全部已读: the first page's other unread ones.
        QTest::mouseClick(editItem(), Qt::LeftButton);
        QTest::mouseClick(qobject_cast<QAbstractButton *>(screen->leftBarButtonItem()), Qt::LeftButton);
        QTest::mouseClick(screen->readAllItem(), Qt::LeftButton);
        QTRY_COMPARE(requests(QStringLiteral("message/readMessage")).size(), 2);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // What is left unread lies on the pages not yet read.
        int unreadShown = 0;
        for (const InfoModel &m : screen->infoArray())
            unreadShown += m.isRead ? 0 : 1;
        QCOMPARE(unreadShown, 0);
        QTRY_COMPARE(tabs()->badgeValue(tab), QStringLiteral("1"));
    }

    // A message page that names local files, resources and data: addresses
    // as pictures and style sheets: none is read (/dev/zero would never end)
    // and none shows.
    void messagePageReadsNothingLocal()
    {
        LocalResourceHtml local;
        answerDetailWith(local.html(QStringLiteral("本地资源不读")));
        openCentre();
        InfoDetailViewController *detail = openThirdMessage();
        QVERIFY(detail);
        QTRY_VERIFY(detail->webView()->toPlainText().contains(QStringLiteral("本地资源不读")));
        QVERIFY(local.nothingReadBy(detail->webView()));
    }

    // A message text too heavy for the rich-text layout (tables 25 deep would
    // hold the window for minutes) shows its words at once, its tables past
    // the bound as their text.
    void tooDeepAMessageShowsItsText()
    {
        const QString deep = QStringLiteral("<table><tr><td>").repeated(25) + QStringLiteral("提现成功")
                             + QStringLiteral("</td></tr></table>").repeated(25);
        answerDetailWith(deep);
        openCentre();
        QElapsedTimer timer;
        timer.start();
        InfoDetailViewController *detail = openThirdMessage();
        QVERIFY(detail);
        QTRY_COMPARE(HeavyHtml::shownText(detail->webView()), QStringLiteral("提现成功"));
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }

    // Message texts the layout could not bear (values past its arithmetic,
    // where it never ended; text, tables, scripts, directions and style
    // sheets that held the window for seconds), markup a count by hand
    // missed, text a reading by hand took minutes over, and what editors
    // write (a rich notice, an announcement of 100,000 characters) show
    // whole, as HTML rebuilt within the layout's bounds, to their last words
    // at the end of the scroll, and the page goes back on a tap: no gap of
    // the window over 50 ms from opening to back (a screen full of colour
    // emoji too), and the app's memory grown by under 64 MB.
    // The stall benchmark walks the same rows, the window's gaps named per
    // row (HeavyHtml::screenRows).
    void heavyMessagesShowTheirTextAndThePageAnswers_data()
    {
        HeavyHtml::addRows(HeavyHtml::screenRows());
    }

    void heavyMessagesShowTheirTextAndThePageAnswers()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(QString, last);
        QFETCH(bool, mayEnd);
        const QString flow = QStringLiteral("HTML %1 (message)").arg(QString::fromUtf8(QTest::currentDataTag()));
        answerDetailWith(html);
        openCentre();
        const HeavyHtml::Held held = HeavyHtml::held([&](const auto &noteMemory) {
            StallMeter::step(flow + QStringLiteral(": open"));
            InfoDetailViewController *detail = openThirdMessage();
            QVERIFY(detail);
            HtmlTextView *view = detail->webView();
            // The first piece shows at once, the last one a few turns later.
            QTRY_VERIFY2(!view->isWaiting() && !view->isFeeding() && !view->document()->isEmpty(), qPrintable(view->toPlainText().left(40)));
            const bool ended = mayEnd && HeavyHtml::endedByLimits(view);
            if (!ended)
                QVERIFY2(HeavyHtml::shownText(view).startsWith(text), qPrintable(view->toPlainText().left(40)));

            StallMeter::step(flow + QStringLiteral(": laid out whole"));
            QVERIFY(HeavyHtml::laidOut(view));
            HeavyHtml::scrollToEnd(view);
            if (!ended)
                QVERIFY2(HeavyHtml::endsWith(view, last), qPrintable(HeavyHtml::shownText(view).right(40)));
            noteMemory();

            StallMeter::step(flow + QStringLiteral(": back"));
            QVERIFY(leave(detail));
        });
        QVERIFY2(held.isBrief(), qPrintable(held.text()));
    }

    // A message text whose parse is the parser's own long work (formatting
    // elements copied with all their attributes into every paragraph) is
    // parsed in the HTML helper, never in the app: the window never waits
    // (no gap over 50 ms from opening to back), the app's memory grows by
    // under 64 MB, and the page shows the text or the notice.
    void parserHeavyMessagesHoldNeitherTheWindowNorTheMemory_data() { ParserHeavyHtml::addRows(); }

    void parserHeavyMessagesHoldNeitherTheWindowNorTheMemory()
    {
        QFETCH(QString, html);
        const QString flow = QStringLiteral("HTML %1 (message)").arg(QString::fromUtf8(QTest::currentDataTag()));
        answerDetailWith(html);
        openCentre();
        const HeavyHtml::Held held = HeavyHtml::held([&](const auto &noteMemory) {
            StallMeter::step(flow + QStringLiteral(": open"));
            InfoDetailViewController *detail = openThirdMessage();
            QVERIFY(detail);
            // Shown: the text or the notice.
            QTRY_VERIFY_WITH_TIMEOUT(!detail->webView()->isWaiting() && !detail->webView()->toPlainText().isEmpty(),
                                     20000);
            noteMemory();
            StallMeter::step(flow + QStringLiteral(": back"));
            QVERIFY(leave(detail));
        });
        QVERIFY2(held.isBrief(), qPrintable(held.text()));
    }

    // A helper that crashes, never answers, floods its output, answers
    // what is not text or text cut inside a character, or that its own
    // filter ends (it opened a file, connected, started a process or
    // replaced itself) is ended: the message's place shows the notice, the
    // window never waits on it and the page goes back on a tap; the next
    // message, with the real helper, shows.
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
        answerDetailWith(QStringLiteral("<p>提现成功</p>"));
        openCentre();
        {
            const HtmlStandIns::Use standIn(kind);
            const double worst = HeavyHtml::worstGapMs([&] {
                InfoDetailViewController *detail = openThirdMessage();
                QVERIFY(detail);
                QTRY_COMPARE_WITH_TIMEOUT(detail->webView()->toPlainText(), HtmlTextView::kFailedText.toString(),
                                          10000);
                QVERIFY(leave(detail));
            });
            QVERIFY2(worst <= HeavyHtml::kGapBoundMs, qPrintable(QStringLiteral("%1 ms").arg(worst)));
        }
        InfoDetailViewController *detail = openThirdMessage();
        QVERIFY(detail);
        QTRY_COMPARE(HeavyHtml::shownText(detail->webView()), QStringLiteral("提现成功"));
    }

    // A helper that answers in a frame the app reads, but not in the
    // rebuild's own form (a value past the rebuild's bounds, an attribute
    // twice, unquoted, single-quoted or led by blanks, in upper case, one
    // the element never keeps, a style past its bounds), or a table of the
    // rebuild's form costing far more than any it writes, is ended: the
    // message's place shows the notice and the window never waits on the
    // answer (the layout would have held it for seconds, or for good). The
    // same message rebuilt by the real helper shows.
    void answersNotInTheRebuildsFormLeaveTheNotice_data()
    {
        QTest::addColumn<QString>("html");
        for (const auto &[name, html] : HtmlStandIns::notRebuilt())
            QTest::newRow(qPrintable(name)) << html;
    }

    void answersNotInTheRebuildsFormLeaveTheNotice()
    {
        QFETCH(QString, html);
        const QString flow = QStringLiteral("HTML %1 (message)").arg(QString::fromUtf8(QTest::currentDataTag()));
        answerDetailWith(html);
        openCentre();
        {
            const HtmlStandIns::Use standIn(QStringLiteral("echo"));
            const double worst = HeavyHtml::worstGapMs([&] {
                StallMeter::step(flow + QStringLiteral(": open"));
                InfoDetailViewController *detail = openThirdMessage();
                QVERIFY(detail);
                QTRY_COMPARE_WITH_TIMEOUT(detail->webView()->toPlainText(), HtmlTextView::kFailedText.toString(),
                                          10000);
                StallMeter::step(flow + QStringLiteral(": back"));
                QVERIFY(leave(detail));
            });
            QVERIFY2(worst <= HeavyHtml::kGapBoundMs, qPrintable(QStringLiteral("%1 ms").arg(worst)));
        }
        InfoDetailViewController *detail = openThirdMessage();
        QVERIFY(detail);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->webView()->isWaiting() && !detail->webView()->isFeeding(), 10000);
        QVERIFY(detail->webView()->toPlainText() != HtmlTextView::kFailedText.toString());
        QVERIFY(leave(detail));
    }

    // What editors write keeps its structure as a reader reads it, however
    // the message is fed: numbered lists their numbers, a rate table of 200
    // rows one grid (a longer one its columns and its head in every further
    // grid), a table inside a cell its grid, a paragraph of 10,000
    // characters one paragraph (StructuredHtml); and the window never waits
    // over 50 ms for it.
    void structureShowsAsWritten_data() { StructuredHtml::addRows(); }

    void structureShowsAsWritten()
    {
        QFETCH(int, row);
        const QString flow = QStringLiteral("HTML %1 (message)").arg(QString::fromUtf8(QTest::currentDataTag()));
        answerDetailWith(StructuredHtml::rows().at(row).html);
        openCentre();
        const double worst = HeavyHtml::worstGapMs([&] {
            StallMeter::step(flow + QStringLiteral(": open"));
            InfoDetailViewController *detail = openThirdMessage();
            QVERIFY(detail);
            const QString wrong = StructuredHtml::wrongOnceShown(detail->webView(), row);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            StallMeter::step(flow + QStringLiteral(": back"));
            QVERIFY(leave(detail));
        });
        QVERIFY2(worst <= HeavyHtml::kGapBoundMs, qPrintable(QStringLiteral("%1 ms").arg(worst)));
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
        answerDetailWith(QStringLiteral("<p>提现成功</p>"));
        openCentre();
        // No core dump, though the app's own may be written.
        const HtmlStandIns::CoreDumpsAllowed dumps;
        const HtmlStandIns::Use standIn(QStringLiteral("record"));
        InfoDetailViewController *detail = openThirdMessage();
        QVERIFY(detail);
        QTRY_VERIFY(detail->webView()->toPlainText().startsWith(QStringLiteral("variables:")));
        const auto given = HtmlStandIns::Record::from(detail->webView()->toPlainText());
        QCOMPARE(given.variables, HtmlStandIns::allowedVariables());
        QCOMPARE(given.folder, QStringLiteral("/"));
        QCOMPARE(given.core, QStringLiteral("0"));
        QCOMPARE(given.descriptors, (QList<int>{0, 1, 2}));
        QVERIFY(leave(detail));
    }

    // A message left while the helper still parses its text ends that
    // parse: the next message goes to a fresh helper at once, where it
    // waited behind the parse up to the helper's 3 s limit.
    void aMessageLeftWhileItsParseRunsEndsIt()
    {
        answerDetailWith(QStringLiteral("<p>提现成功</p>"));
        openCentre();
        {
            // A parse that never ends.
            const HtmlStandIns::Use standIn(QStringLiteral("hang"));
            InfoDetailViewController *detail = openThirdMessage();
            QVERIFY(detail);
            QTRY_VERIFY(detail->webView()->isWaiting());
            QVERIFY(leave(detail));
        }
        QElapsedTimer timer;
        timer.start();
        InfoDetailViewController *detail = openThirdMessage();
        QVERIFY(detail);
        QTRY_COMPARE(HeavyHtml::shownText(detail->webView()), QStringLiteral("提现成功"));
        QVERIFY2(timer.elapsed() < HtmlStandIns::kFreshHelperMs, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    }

    void onlyWebLinksOpenInTheBrowser_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QStringLiteral("https://example.com/help") << true;
        QTest::newRow("http") << QStringLiteral("http://example.com/") << true;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("relative") << QStringLiteral("help.html") << false;
    }

    void onlyWebLinksOpenInTheBrowser()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        InfoDetailViewController detail;
        detail.linkClicked(QUrl(link));
        QCOMPARE(m_opener.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(m_opener.opened.first(), QUrl(link));
    }

    void readTapOpensWithoutAsking()
    {
        openCentre();
        InfoCenterEditViewController *screen = centre();
        screen->tapRow(2);
        QVERIFY(UiProbe::waitForStack(stack(), 2));
        QCOMPARE(requests(QStringLiteral("message/readMessage")).size(), 0);
    }

    void failedReadLeavesTheMessageUnreadAndClosed()
    {
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("message/readMessage"),
                               SandboxOverride::httpError(500));
        openCentre();
        InfoCenterEditViewController *screen = centre();
        screen->tapRow(0);
        QTRY_COMPARE(requests(QStringLiteral("message/readMessage")).size(), 1);
        QTRY_VERIFY(UiProbe::overlayCount() > 0);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(stack()->viewControllers().size(), 1);
        QVERIFY(!screen->infoArray().at(0).isRead);
    }
};

APP_TEST_MAIN(TestMessages)
#include "tst_messages.moc"
