#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/PagedList.h"
#include "ui/ScrollFeel.h"

#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QWheelEvent>

// The list is tested with a request function that keeps the replies, so the
// test decides when and in which order answers arrive (the bill lists test
// the same list over real HTTP).
namespace {

struct Sent
{
    int page;
    int count;
    PagedList::Reply reply;
};

class FixedDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {300, 50}; }
};

QVariantList rowsFrom(int first, int n)
{
    QVariantList rows;
    for (int i = 0; i < n; ++i)
        rows.append(QStringLiteral("row %1").arg(first + i));
    return rows;
}

} // namespace

class TestPagedList : public QObject
{
    Q_OBJECT

    std::unique_ptr<PagedList> m_list;
    QList<Sent> m_sent;
    // The cursors a cursor-paged list sent, in order.
    QVariantList m_cursors;

    void pageByCursor()
    {
        m_cursors.clear();
        m_list->setCursorRequest([](const QVariant &row) { return row; },
                                 [this](const QVariant &cursor, int count, PagedList::Reply reply) {
                                     m_cursors.append(cursor);
                                     m_sent.append({0, count, reply});
                                 });
    }

    void make()
    {
        m_sent.clear();
        m_list = std::make_unique<PagedList>();
        m_list->resize(320, 400);
        m_list->setItemDelegate(new FixedDelegate(m_list.get()));
        m_list->model()->setTextFunction([](const QVariant &row) { return row.toString(); });
        m_list->setRequest([this](int page, int count, PagedList::Reply reply) { m_sent.append({page, count, reply}); });
        m_list->setEmptyView(new QWidget);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    }

private slots:
    void init() { make(); }
    void cleanup() { m_list.reset(); }

    void firstPageDecidesTheFooter_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<PagedList::FooterState>("footer");
        QTest::newRow("short page") << 7 << PagedList::FooterState::NoMoreData;
        QTest::newRow("full page") << 10 << PagedList::FooterState::Idle;
        QTest::newRow("empty page") << 0 << PagedList::FooterState::Hidden;
    }
    void firstPageDecidesTheFooter()
    {
        QFETCH(int, rows);
        QFETCH(PagedList::FooterState, footer);
        QCOMPARE(m_list->page(), 0);
        m_list->beginRefreshing();
        QCOMPARE(m_list->headerState(), PagedList::HeaderState::Refreshing);
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent[0].page, 1);
        QCOMPARE(m_sent[0].count, 10);
        m_sent[0].reply.rows(rowsFrom(0, rows));
        QCOMPARE(m_list->rowCount(), rows);
        QCOMPARE(m_list->footerState(), footer);
        QCOMPARE(m_list->headerState(), PagedList::HeaderState::Idle);
        QCOMPARE(m_list->page(), 2);
        QCOMPARE(m_list->emptyView()->isVisible(), rows == 0);
        QCOMPARE(m_list->findChild<QWidget *>(QStringLiteral("pagedListFooter"))->isVisible(),
                 footer != PagedList::FooterState::Hidden);
    }

    void loadMoreAppendsUntilAnEmptyPage()
    {
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QVERIFY(m_list->loadMore());
        QCOMPARE(m_list->footerState(), PagedList::FooterState::Refreshing);
        QCOMPARE(m_list->footerText(), QStringLiteral("正在加载更多的数据..."));
        QCOMPARE(m_sent.size(), 2);
        QCOMPARE(m_sent[1].page, 2);
        // A second load-more while one runs is not sent.
        QVERIFY(!m_list->loadMore());
        m_sent[1].reply.rows(rowsFrom(10, 4));
        QCOMPARE(m_list->rowCount(), 14);
        QCOMPARE(m_list->model()->data(m_list->model()->index(13)).toString(), QStringLiteral("row 13"));
        // A short further page leaves loading possible; only an empty page ends it.
        QCOMPARE(m_list->footerState(), PagedList::FooterState::Idle);
        QCOMPARE(m_list->page(), 3);
        QVERIFY(m_list->loadMore());
        QCOMPARE(m_sent[2].page, 3);
        m_sent[2].reply.rows({});
        QCOMPARE(m_list->footerState(), PagedList::FooterState::NoMoreData);
        QCOMPARE(m_list->footerText(), QStringLiteral("已经全部加载完毕"));
        QCOMPARE(m_list->rowCount(), 14);
        QVERIFY(!m_list->loadMore());
        QCOMPARE(m_sent.size(), 3);
    }

    // Lists whose server sends a short page only at the end: a short
    // load-more ends the list, and such lists may hide the footer then.
    void shortPageEndsTheListWhenAsked_data()
    {
        QTest::addColumn<bool>("hideAtEnd");
        QTest::newRow("footer kept at the end") << false;
        QTest::newRow("footer hidden at the end") << true;
    }
    void shortPageEndsTheListWhenAsked()
    {
        QFETCH(bool, hideAtEnd);
        m_list->setShortPageEndsList(true);
        m_list->setHidesFooterAtEnd(hideAtEnd);
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QCOMPARE(m_list->footerState(), PagedList::FooterState::Idle);
        QVERIFY(m_list->isFooterShown());
        QVERIFY(m_list->loadMore());
        QCOMPARE(m_sent.last().page, 2);
        m_sent.last().reply.rows(rowsFrom(10, 3));
        QCOMPARE(m_list->rowCount(), 13);
        QCOMPARE(m_list->footerState(), PagedList::FooterState::NoMoreData);
        QCOMPARE(m_list->isFooterShown(), !hideAtEnd);
        QVERIFY(!m_list->loadMore());
        // A short first page ends it at once.
        m_list->beginRefreshing();
        m_sent.last().reply.rows(rowsFrom(0, 7));
        QCOMPARE(m_list->footerState(), PagedList::FooterState::NoMoreData);
        QCOMPARE(m_list->isFooterShown(), !hideAtEnd);
    }

    void refreshReplacesTheRows()
    {
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        m_list->loadMore();
        m_sent[1].reply.rows(rowsFrom(10, 10));
        QCOMPARE(m_list->rowCount(), 20);
        m_list->beginRefreshing();
        QCOMPARE(m_sent[2].page, 1);
        m_sent[2].reply.rows(rowsFrom(100, 3));
        QCOMPARE(m_list->rowCount(), 3);
        QCOMPARE(m_list->rowAt<QString>(0), QStringLiteral("row 100"));
        QCOMPARE(m_list->page(), 2);
        QCOMPARE(m_list->footerState(), PagedList::FooterState::NoMoreData);
    }

    void lateAnswerOfAnOlderRequestIsDropped_data()
    {
        QTest::addColumn<bool>("newestFirst");
        QTest::newRow("older answer after the newer") << true;
        QTest::newRow("older answer before the newer") << false;
    }
    void lateAnswerOfAnOlderRequestIsDropped()
    {
        QFETCH(bool, newestFirst);
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QVERIFY(m_list->loadMore());
        // Pulled down while the next page still loads.
        m_list->beginRefreshing();
        QCOMPARE(m_list->footerState(), PagedList::FooterState::Idle);
        QSignalSpy dropped(m_list.get(), &PagedList::answerDropped);
        const PagedList::Reply older = m_sent[1].reply;
        const PagedList::Reply newer = m_sent[2].reply;
        if (newestFirst) {
            newer.rows(rowsFrom(50, 10));
            older.rows(rowsFrom(10, 10));
        } else {
            older.rows(rowsFrom(10, 10));
            QCOMPARE(m_list->headerState(), PagedList::HeaderState::Refreshing);
            newer.rows(rowsFrom(50, 10));
        }
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.at(0).at(0).toULongLong(), m_sent.size() - 1ULL);
        QCOMPARE(m_list->rowCount(), 10);
        QCOMPARE(m_list->rowAt<QString>(0), QStringLiteral("row 50"));
        QCOMPARE(m_list->page(), 2);
        QCOMPARE(m_list->headerState(), PagedList::HeaderState::Idle);
        QCOMPARE(m_list->footerState(), PagedList::FooterState::Idle);
    }

    void aNewerRefreshDropsTheOlderRefresh()
    {
        m_list->beginRefreshing();
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QCOMPARE(m_list->rowCount(), 0);
        QCOMPARE(m_list->headerState(), PagedList::HeaderState::Refreshing);
        QVERIFY(!m_list->emptyView()->isVisible());
        m_sent[1].reply.rows(rowsFrom(20, 2));
        QCOMPARE(m_list->rowAt<QString>(1), QStringLiteral("row 21"));
    }

    void failedRefreshKeepsRowsAndPage()
    {
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        m_list->loadMore();
        m_sent[1].reply.rows(rowsFrom(10, 10));
        QCOMPARE(m_list->page(), 3);
        QSignalSpy failed(m_list.get(), &PagedList::requestFailed);
        m_list->beginRefreshing();
        m_sent[2].reply.failed();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(m_list->rowCount(), 20);
        QCOMPARE(m_list->page(), 3);
        QCOMPARE(m_list->headerState(), PagedList::HeaderState::Idle);
        // Loading on continues where it stopped, not with page 1 or 2 again.
        QVERIFY(m_list->loadMore());
        QCOMPARE(m_sent[3].page, 3);
        m_sent[3].reply.failed();
        QCOMPARE(m_list->footerState(), PagedList::FooterState::Idle);
        QCOMPARE(m_list->rowCount(), 20);
    }

    // The other kind of paging: the rows after the last one held. A refresh
    // asks from the top; a failed refresh keeps rows and cursor, so the next
    // load-more goes on after the last row instead of appending the first
    // page again.
    void cursorPagingKeepsItsPlace()
    {
        pageByCursor();
        m_list->setNoMoreDataText(QStringLiteral("没有更多可用券啦"));
        m_list->beginRefreshing();
        QVERIFY(m_cursors[0].isNull());
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QCOMPARE(m_list->cursor(), QVariant(QStringLiteral("row 9")));
        QVERIFY(m_list->loadMore());
        QCOMPARE(m_cursors[1], QVariant(QStringLiteral("row 9")));
        m_sent[1].reply.rows(rowsFrom(10, 6));
        QCOMPARE(m_list->cursor(), QVariant(QStringLiteral("row 15")));
        QCOMPARE(m_list->footerState(), PagedList::FooterState::Idle);

        m_list->beginRefreshing();
        QVERIFY(m_cursors[2].isNull());
        m_sent[2].reply.failed();
        QCOMPARE(m_list->rowCount(), 16);
        QCOMPARE(m_list->cursor(), QVariant(QStringLiteral("row 15")));
        QVERIFY(m_list->loadMore());
        QCOMPARE(m_cursors[3], QVariant(QStringLiteral("row 15")));
        // A failed load-more leaves it as well.
        m_sent[3].reply.failed();
        QVERIFY(m_list->loadMore());
        QCOMPARE(m_cursors[4], QVariant(QStringLiteral("row 15")));
        // An empty page ends the list and leaves the cursor.
        m_sent[4].reply.rows({});
        QCOMPARE(m_list->footerState(), PagedList::FooterState::NoMoreData);
        QCOMPARE(m_list->footerText(), QStringLiteral("没有更多可用券啦"));
        QCOMPARE(m_list->cursor(), QVariant(QStringLiteral("row 15")));
        QCOMPARE(m_list->rowCount(), 16);
        QCOMPARE(m_list->rowAt<QString>(15), QStringLiteral("row 15"));

        // A refresh that comes back empty leaves no cursor.
        m_list->beginRefreshing();
        m_sent[5].reply.rows({});
        QVERIFY(m_list->cursor().isNull());
        QCOMPARE(m_list->footerState(), PagedList::FooterState::Hidden);
        QVERIFY(m_list->emptyView()->isVisible());
    }

    // A late answer of a superseded cursor request moves nothing.
    void lateCursorAnswerIsDropped()
    {
        pageByCursor();
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QVERIFY(m_list->loadMore());
        m_list->beginRefreshing();
        m_sent[1].reply.rows(rowsFrom(10, 10));
        QCOMPARE(m_list->cursor(), QVariant(QStringLiteral("row 9")));
        QCOMPARE(m_list->rowCount(), 10);
        m_sent[2].reply.rows(rowsFrom(50, 10));
        QCOMPARE(m_list->cursor(), QVariant(QStringLiteral("row 59")));
        QCOMPARE(m_list->rowAt<QString>(0), QStringLiteral("row 50"));
    }

    // A failed first page is never a blank: the failed state (or, without
    // one, the empty state) shows until the list is asked again, and while
    // it is, the header says so.
    void failedFirstRefreshShowsTheFailedState_data()
    {
        QTest::addColumn<bool>("withFailedView");
        QTest::newRow("failed view") << true;
        QTest::newRow("empty view only") << false;
    }
    void failedFirstRefreshShowsTheFailedState()
    {
        QFETCH(bool, withFailedView);
        QWidget *failedView = withFailedView ? new QWidget : nullptr;
        if (failedView)
            m_list->setFailedView(failedView);
        QWidget *shown = failedView ? failedView : m_list->emptyView();
        m_list->beginRefreshing();
        m_sent[0].reply.failed();
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->geometry(), m_list->rect());
        if (failedView)
            QVERIFY(!m_list->emptyView()->isVisible());
        QVERIFY(m_list->hasFailed());
        QCOMPARE(m_list->footerState(), PagedList::FooterState::Hidden);
        QCOMPARE(m_list->page(), 0);
        QVERIFY(!m_list->loadMore());

        m_list->beginRefreshing();
        QVERIFY(!shown->isVisible());
        QVERIFY(m_list->findChild<QWidget *>(QStringLiteral("pagedListHeader"))->isVisible());
        QCOMPARE(m_list->headerText(), QStringLiteral("正在刷新数据中..."));
        m_sent[1].reply.rows({});
        QVERIFY(!m_list->hasFailed());
        QVERIFY(m_list->emptyView()->isVisible());
        if (failedView)
            QVERIFY(!failedView->isVisible());
        m_list->beginRefreshing();
        m_sent[2].reply.rows(rowsFrom(0, 3));
        QVERIFY(!m_list->emptyView()->isVisible());
        // A failure over rows keeps them, and no state covers them.
        m_list->beginRefreshing();
        m_sent[3].reply.failed();
        QCOMPARE(m_list->rowCount(), 3);
        QVERIFY(!m_list->hasFailed());
        QVERIFY(!shown->isVisible());
    }

    void onlyTheFirstCallOfAReplyCounts()
    {
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        m_list->beginRefreshing();
        m_sent[1].reply.failed();
        m_sent[1].reply.rows(rowsFrom(30, 1));
        QCOMPARE(m_list->rowCount(), 10);
        QCOMPARE(m_list->rowAt<QString>(0), QStringLiteral("row 0"));
    }

    void emptyStateFollowsTheRows()
    {
        m_list->beginRefreshing();
        m_sent[0].reply.rows({});
        QVERIFY(m_list->emptyView()->isVisible());
        QCOMPARE(m_list->emptyView()->geometry(), m_list->rect());
        QVERIFY(!m_list->loadMore());
        m_list->beginRefreshing();
        m_sent[1].reply.rows(rowsFrom(0, 1));
        QVERIFY(!m_list->emptyView()->isVisible());
    }

    void replyAfterTheListIsGoneIsHarmless()
    {
        m_list->beginRefreshing();
        const PagedList::Reply reply = m_sent[0].reply;
        m_list.reset();
        reply.rows(rowsFrom(0, 3));
        QVERIFY(!m_list);
    }

    void dragPastTheTopRefreshes_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("far enough") << PagedList::pullThreshold + 10 << true;
        QTest::newRow("too short") << PagedList::pullThreshold - 20 << false;
    }
    void dragPastTheTopRefreshes()
    {
        QFETCH(int, distance);
        QFETCH(bool, refreshes);
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QWidget *viewport = m_list->listView()->viewport();
        QSignalSpy clicked(m_list.get(), &PagedList::rowClicked);
        const QPoint from(100, 20);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int step = 10; step <= distance; step += 10)
            QTest::mouseMove(viewport, from + QPoint(0, step));
        QTest::mouseMove(viewport, from + QPoint(0, distance));
        QCOMPARE(m_list->headerState(), refreshes ? PagedList::HeaderState::Pulling : PagedList::HeaderState::Idle);
        if (refreshes) {
            QVERIFY(m_list->findChild<QWidget *>(QStringLiteral("pagedListHeader"))->isVisible());
            QCOMPARE(m_list->headerText(), QStringLiteral("松开立即刷新"));
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, distance));
        QCOMPARE(m_sent.size(), refreshes ? 2 : 1);
        QCOMPARE(m_list->isRefreshing(), refreshes);
        QCOMPARE(clicked.size(), 0);
    }

    void tapOnARowIsAClick()
    {
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QSignalSpy clicked(m_list.get(), &PagedList::rowClicked);
        QTest::mouseClick(m_list->listView()->viewport(), Qt::LeftButton, {}, QPoint(100, 75));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    }

    // A wheel has nothing to let go of: a notch up at the top refreshes at
    // once, and a shorter pull never says "松开立即刷新" (it would wait for a
    // release that never comes); it says "下拉可以刷新" and is forgotten a
    // moment after it stops.
    void wheelPastTheTopRefreshes()
    {
        ManualClockScope clock;
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QWidget *viewport = m_list->listView()->viewport();
        QWidget *header = m_list->findChild<QWidget *>(QStringLiteral("pagedListHeader"));
        QSignalSpy states(m_list.get(), &PagedList::headerStateChanged);
        auto wheel = [viewport](int dy) {
            const QPointF at(100, 100);
            QWheelEvent event(at, viewport->mapToGlobal(at), {}, QPoint(0, dy), Qt::NoButton, {}, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(viewport, &event);
        };
        wheel(120);
        QCOMPARE(m_sent.size(), 2);
        QCOMPARE(m_sent[1].page, 1);
        QVERIFY(m_list->isRefreshing());
        m_sent[1].reply.rows(rowsFrom(0, 10));
        QVERIFY(!header->isVisible());

        // Half a notch (a touchpad): the hint, no refresh, gone a moment later.
        wheel(60);
        QCOMPARE(m_sent.size(), 2);
        QVERIFY(header->isVisible());
        QCOMPARE(m_list->headerText(), QStringLiteral("下拉可以刷新"));
        clock.advance(1000);
        QVERIFY(!header->isVisible());
        wheel(60);
        QCOMPARE(m_sent.size(), 2);
        // Two halves in a row make the notch.
        wheel(60);
        QCOMPARE(m_sent.size(), 3);
        QVERIFY(m_list->isRefreshing());
        for (const QList<QVariant> &state : std::as_const(states))
            QVERIFY(state.at(0).value<PagedList::HeaderState>() != PagedList::HeaderState::Pulling);
    }

    // One notch moves the rows by the app's notch, not by three rows.
    void oneWheelNotchMovesTheNotch()
    {
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QScrollBar *bar = m_list->listView()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > ScrollFeel::wheelNotchDistance);
        QWidget *viewport = m_list->listView()->viewport();
        const QPointF at(100, 100);
        QWheelEvent event(at, viewport->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
        QCOMPARE(bar->value(), ScrollFeel::wheelNotchDistance);
    }

    void scrollingToTheEndLoadsMore()
    {
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QScrollBar *bar = m_list->listView()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        QCOMPARE(m_sent.size(), 1);
        bar->setValue(bar->maximum());
        QCOMPARE(m_sent.size(), 2);
        QCOMPARE(m_sent[1].page, 2);
        // Dragging the rows up scrolls them.
        m_sent[1].reply.rows(rowsFrom(10, 10));
        QTRY_VERIFY(bar->maximum() > bar->value());
        const int before = bar->value();
        QWidget *viewport = m_list->listView()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 300));
        QTest::mouseMove(viewport, QPoint(100, 250));
        QTest::mouseMove(viewport, QPoint(100, 200));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 200));
        QCOMPARE(bar->value(), before + 100);
    }

    void tenThousandRowsAppendAndScroll()
    {
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        m_list->loadMore();
        m_sent[1].reply.rows(rowsFrom(10, 10000));
        QCOMPARE(m_list->rowCount(), 10010);
        QScrollBar *bar = m_list->listView()->verticalScrollBar();
        QTRY_COMPARE(bar->maximum(), 10010 * 50 - m_list->listView()->viewport()->height());
        bar->setValue(bar->maximum() - 10);
        QCOMPARE(m_list->model()->data(m_list->listView()->indexAt(QPoint(10, 10))).toString().left(6),
                 QStringLiteral("row 10"));
    }

    // With a record maker, the rows stay as they arrived until they are
    // painted or read: a page of ten thousand makes the rows on screen, a
    // read makes that one row, and what the screen reads is the record.
    void recordsAreMadeWhenFirstPaintedOrRead()
    {
        int made = 0;
        m_list->model()->setRecordMaker([&made](const QVariant &arrived) {
            ++made;
            return QVariant(arrived.toString().toUpper());
        });
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QVERIFY(m_list->loadMore());
        m_sent[1].reply.rows(rowsFrom(10, 10000));
        QCOMPARE(m_list->rowCount(), 10010);
        // Once the view has laid the rows out and painted them (one paint
        // event): the viewport is 400 high, the rows 50, so at most the
        // rows it shows.
        QTRY_VERIFY(made > 0);
        const int onScreen = made;
        QVERIFY2(onScreen >= 1 && onScreen <= 10, qPrintable(QString::number(onScreen)));
        QCOMPARE(m_list->model()->recordsToMake(), 10010 - onScreen);
        QCOMPARE(m_list->rowAt<QString>(5000), QStringLiteral("ROW 5000"));
        QCOMPARE(m_list->rowAt<QString>(5000), QStringLiteral("ROW 5000"));
        QCOMPARE(made, onScreen + 1);
        QCOMPARE(m_list->model()->data(m_list->model()->index(7000)).toString(), QStringLiteral("ROW 7000"));
        QCOMPARE(made, onScreen + 2);
        // A row replaced before it was made is never made from what arrived.
        m_list->model()->replaceRow(9000, QStringLiteral("changed"));
        QCOMPARE(m_list->rowAt<QString>(9000), QStringLiteral("changed"));
        QCOMPARE(made, onScreen + 2);
        QCOMPARE(m_list->model()->recordsToMake(), 10010 - onScreen - 3);
        // Reading every row makes the rest, once each.
        const QVariantList all = m_list->model()->rows();
        QCOMPARE(all.size(), 10010);
        QCOMPARE(all.at(10009).toString(), QStringLiteral("ROW 10009"));
        QCOMPARE(all.at(9000).toString(), QStringLiteral("changed"));
        QCOMPARE(made, 10010 - 1);
        QCOMPARE(m_list->model()->recordsToMake(), 0);
        // A refresh starts over with rows as they arrive.
        m_list->beginRefreshing();
        m_sent[2].reply.rows(rowsFrom(100, 3));
        QCOMPARE(m_list->model()->recordsToMake(), 3);
        QCOMPARE(m_list->rowAt<QString>(2), QStringLiteral("ROW 102"));
        QVERIFY(!m_list->row(3).isValid());
    }

    // A cursor-paged list reads its cursor from the last row's record.
    void cursorIsReadFromTheRecord()
    {
        m_list->model()->setRecordMaker([](const QVariant &arrived) { return QVariant(arrived.toString() + u'!'); });
        pageByCursor();
        m_list->beginRefreshing();
        m_sent[0].reply.rows(rowsFrom(0, 10));
        QCOMPARE(m_list->cursor(), QVariant(QStringLiteral("row 9!")));
        QVERIFY(m_list->loadMore());
        QCOMPARE(m_cursors.last(), QVariant(QStringLiteral("row 9!")));
    }
};

APP_TEST_MAIN(TestPagedList)
#include "tst_pagedlist.moc"
