#include "ScreensKit.h"
#include "support/TestMain.h"

#include "app/CommonHelp.h"
#include "controls/TabView.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "rewards/mall/GoodsCardCell.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/PopularLotteryViewController.h"
#include "rewards/RewardsScreens.h"
#include "rewards/mall/ScoreParentController.h"
#include "rewards/mall/ScoreViewController.h"
#include "ui/PagedList.h"
#include "ui/ScrollFeel.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

// The phone's lists under a desktop's mouse and wheel, on the real screens
// in the shown window: the pointer's places are the window's, and every
// press, move, release and wheel notch goes to the widget under it.
class TestDesktopMouse : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_stack = nullptr;

    static QWidget *window() { return Window::keyWindow(); }

    static QPoint centreOf(const QWidget *widget) { return widget->mapTo(window(), widget->rect().center()); }

    static void wheelAt(const QPoint &at, const QPoint &angle)
    {
        QWidget *target = window()->childAt(at);
        QVERIFY(target);
        QWheelEvent event(target->mapFrom(window(), at), window()->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system delivers it: up the parents until taken.
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::sendEvent(target, &event);
    }

    // Press where the pointer is, move it in steps, let go.
    static void dragAcross(const QPoint &from, const QPoint &to)
    {
        QWidget *target = window()->childAt(from);
        QVERIFY(target);
        QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(window(), from));
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(target, target->mapFrom(window(), from + (to - from) * i / steps));
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(window(), to));
    }

    template <typename Screen> Screen *push(ViewController *screen)
    {
        return ScreensKit::push<Screen>(m_stack, screen);
    }

    static bool settled(PagedList *list)
    {
        // As a user would, once the answer's overlay has gone.
        return QTest::qWaitFor([list] { return list->hasLoaded() && !list->isRefreshing(); }, 5000)
            && UiProbe::waitForNoOverlay(5000);
    }

private slots:
    void initTestCase() { ScreensKit::setUpApp(); }

    void init()
    {
        ScreensKit::start(m_sandbox);
        m_stack = ScreensKit::openerStack();
    }

    void cleanup() { QVERIFY(ScreensKit::finish()); }

    // On the repayment bills (cards up to 210 points high), a notch moves
    // the list by the app's notch, not by three cards; a notch up at the
    // top refreshes at once and never waits at "松开立即刷新".
    void wheelOnAListOfCards()
    {
        auto *bills = push<FlitBillsViewController>(CommonHelp::viewControllerWithClassName(CreditScreens::kFlitBillsViewController));
        QVERIFY(bills);
        PagedList *list = bills->list();
        QVERIFY(settled(list));
        QScrollBar *bar = list->listView()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > ScrollFeel::wheelNotchDistance);
        const QPoint over = centreOf(list->listView()->viewport());
        wheelAt(over, QPoint(0, -120));
        QCOMPARE(bar->value(), ScrollFeel::wheelNotchDistance);
        QVERIFY(bar->value() < list->listView()->visualRect(list->model()->index(0)).height() + bar->value());
        wheelAt(over, QPoint(0, 120));
        QCOMPARE(bar->value(), 0);

        QSignalSpy states(list, &PagedList::headerStateChanged);
        m_sandbox->clearRequests();
        wheelAt(over, QPoint(0, 120));
        QVERIFY(UserMoves::waitForRequests(m_sandbox, u"opi"_s, u"merchant/getBillList"_s, 1));
        QCOMPARE(m_sandbox->requestsTo(u"opi"_s, u"merchant/getBillList"_s).constFirst().json.value(u"page"_s), QJsonValue(1));
        QVERIFY(settled(list));
        for (const QList<QVariant> &state : std::as_const(states))
            QVERIFY(state.at(0).value<PagedList::HeaderState>() != PagedList::HeaderState::Pulling);
        QVERIFY(!list->findChild<QWidget *>(u"pagedListHeader"_s)->isVisible());
    }

    // The mall's lottery strip moves under a drag and under the wheel; a
    // drag over a card never opens it, a tap still does; at the strip's end
    // the wheel scrolls the mall on.
    void theLotteryStrip()
    {
        auto *mall = qobject_cast<IntegralViewController *>(
            CommonHelp::pushRegistered(m_stack->topViewController(), RewardsScreens::kIntegralStoryboard,
                                       RewardsScreens::kIntegralViewController, {}, false));
        QVERIFY(mall && UserMoves::settle(m_stack, 2));
        QTRY_COMPARE(mall->popularLottery()->goods().size(), 4);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(UiProbe::waitForNoOverlay(5000));
        QScrollBar *page = mall->tableView()->verticalScrollBar();
        page->setValue(page->maximum());
        QScrollArea *strip = mall->popularLottery()->collectionView();
        QScrollBar *sideways = strip->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 100);
        QCOMPARE(sideways->value(), 0);
        GoodsCardCell *card = mall->popularLottery()->cells().at(1);
        const QPoint on = centreOf(card);
        QCOMPARE(window()->childAt(on)->window(), window());
        QVERIFY(card->isAncestorOf(window()->childAt(on)) || window()->childAt(on) == card);

        dragAcross(on, on - QPoint(80, 0));
        QCOMPARE(sideways->value(), 80);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_stack->viewControllers().size(), 2);

        wheelAt(on, QPoint(0, -120));
        QCOMPARE(sideways->value(), 80 + ScrollFeel::wheelNotchDistance);
        // The strip's end: the wheel goes on to the mall, which scrolls up.
        sideways->setValue(sideways->maximum());
        const int pageBefore = page->value();
        wheelAt(centreOf(strip->viewport()), QPoint(0, 120));
        QCOMPARE(sideways->value(), sideways->maximum() - ScrollFeel::wheelNotchDistance);
        sideways->setValue(0);
        wheelAt(centreOf(strip->viewport()), QPoint(0, 120));
        QCOMPARE(sideways->value(), 0);
        QVERIFY(page->value() < pageBefore);

        // A tap opens the card's goods.
        page->setValue(page->maximum());
        GoodsCardCell *first = mall->popularLottery()->cells().at(0);
        UserMoves::tapAt(window(), centreOf(first));
        QVERIFY(UserMoves::settle(m_stack, 3));
    }

    // The points records' pages turn under a sideways drag over a list: a
    // third of the width turns to "收入", whose list is then asked for; the
    // drag taps no row and the tab follows.
    void thePointsRecordsPages()
    {
        auto *scores = push<ScoreViewController>(new ScoreViewController);
        QVERIFY(scores);
        PagedList *all = scores->lists().at(0)->list();
        QVERIFY(all && settled(all));
        QVERIFY(all->rowCount() > 0);
        m_sandbox->clearRequests();
        QSignalSpy shown(scores, &ScoreViewController::pageShown);
        QSignalSpy tapped(all, &PagedList::rowClicked);
        const QPoint on = centreOf(all->listView()->viewport());
        dragAcross(on, on - QPoint(scores->width() / 3, 0));
        QVERIFY(shown.wait(5000));
        QCOMPARE(shown.constLast().at(0).toInt(), 1);
        QCOMPARE(scores->currentPage(), 1);
        QCOMPARE(scores->contentScrollView()->horizontalScrollBar()->value(), scores->width());
        QCOMPARE(tapped.size(), 0);
        QVERIFY(UserMoves::waitForRequests(m_sandbox, u"app"_s, u"points/getPointsRecord"_s, 1));
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/getPointsRecord"_s).constFirst().json.value(u"flag"_s),
                 QJsonValue(1));

        // A short drag falls back to the page it started on.
        QVERIFY(settled(scores->lists().at(1)->list()));
        const QPoint onIncome = centreOf(scores->lists().at(1)->list()->listView()->viewport());
        dragAcross(onIncome, onIncome + QPoint(scores->width() / 10, 0));
        QTRY_COMPARE(scores->contentScrollView()->horizontalScrollBar()->value(), scores->width());
        QCOMPARE(scores->currentPage(), 1);
    }
};

APP_TEST_MAIN(TestDesktopMouse)
#include "tst_desktopmouse.moc"
