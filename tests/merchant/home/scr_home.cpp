// Pictures of the home tab's screens on the sandbox, for review by eye.
#include "merchant/home/HomeTestHelp.h"

#include "app/TabBarController.h"
#include "controls/ImagesScroll.h"
#include "controls/TabView.h"
#include "merchant/home/HomeGridItemView.h"
#include "merchant/home/HomeGridView.h"
#include "merchant/home/HomeViewController.h"
#include "merchant/home/MerchantQRCodeViewController.h"
#include "merchant/home/ReportItemViewController.h"
#include "merchant/home/ReportSettingViewController.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"
#include "ui/VerticalButton.h"
#include "ui/Window.h"

#include <QLabel>
#include <QTabBar>

using namespace HomeTestHelp;
using TestKit::render;

// Each private slot renders named pictures of the home tab against the sandbox fixture. The
// fixture lives as long as the test object and is shared by every slot, so each slot starts by
// resetting what the previous one set.
class HomeScreensPictures : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

private Q_SLOTS:
    void initTestCase() { setUpApp(); }

    void init()
    {
        // The device is reset before signing in, and overrides left by a previous slot are
        // dropped. homeTilesFailed sets one, so without this the next picture would show failed
        // tiles.
        TestKit::resetDevice();
        TestKit::signIn();
        m_sandbox->clearOverrides();
    }

    // Clearing the screen here lets the next slot's showRoot start on an empty window instead of
    // stacking over the last one.
    void cleanup() { TestKit::clearScreen(); }

    void homeTab()
    {
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);
        auto *stack = qobject_cast<NavigationStack *>(tabs->viewControllers().first());
        QVERIFY(stack);
        auto *home = qobject_cast<HomeViewController *>(stack->viewControllers().first());
        QVERIFY(home);
        // Each wait below guards one part of the picture: three tile pages, the banner widget, the
        // shop name and the banner's first image. Rendering earlier would capture a half-loaded
        // screen.
        QTRY_COMPARE(home->homeGridViewArray().size(), 3);
        QTRY_VERIFY(home->imageScroll());
        QTRY_VERIFY(!home->lbl_UserName()->text().isEmpty());
        QTRY_VERIFY(!home->imageScroll()->showImage()->pixmap().isNull());
        QVERIFY(UiProbe::waitForStillness());
        render(QStringLiteral("home"));

        // A tile lifted and dragged half way.
        HomeGridView *first = nullptr;
        // The page is picked by page() rather than by array position, so the order of
        // homeGridViewArray does not matter.
        for (HomeGridView *view : home->homeGridViewArray()) {
            if (view->page() == 1)
                first = view;
        }
        QVERIFY(first);
        HomeGridItemView *tile = first->itemsArray().at(0);
        // The drag uses 0-based slot indices. It begins on slot 0, then moves to 40 by 20 points
        // short of slot 3's centre so the lifted tile is caught between slots. Ended then finishes
        // the drag so the page is not left mid-move for the next steps.
        first->buttonLongPressed(tile, HomeGridItemView::PressState::Began, first->slotFrame(0).center());
        first->buttonLongPressed(tile, HomeGridItemView::PressState::Changed,
                                 first->slotFrame(3).center() - QPointF(40, 20));
        render(QStringLiteral("home-drag"));
        first->buttonLongPressed(tile, HomeGridItemView::PressState::Ended, first->slotFrame(3).center());

        // scrollToPage takes 1-based page numbers. Passing false skips the animation, so the
        // render shows the settled page.
        home->scrollToPage(2, false);
        render(QStringLiteral("home-page2"));

        // The data options editor from the add button.
        QTest::mouseClick(home->btn_Add(), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(stack, 2));
        auto *editor = qobject_cast<ReportSettingViewController *>(stack->topViewController());
        QVERIFY(editor);
        render(QStringLiteral("home-editor-day"));
        // Header index 3 is the fourth of the editor's period tabs, the one the picture's name
        // refers to.
        editor->headerView()->setIndex(3);
        render(QStringLiteral("home-editor-quarter"));
        // The editor is popped without animation, and the stack is waited down to one before the
        // scan button is tapped, so the next push is checked from a known depth.
        stack->popViewControllerAnimated(false);
        QVERIFY(UiProbe::waitForStack(stack, 1));

        // The payment code.
        QTest::mouseClick(home->btn_Scan(), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(stack, 2));
        auto *qr = qobject_cast<MerchantQRCodeViewController *>(stack->topViewController());
        QVERIFY(qr);
        QVERIFY(UiProbe::waitForStillness());
        render(QStringLiteral("home-qrcode"));
    }

    // The first tile page under a failed answer.
    void homeTilesFailed()
    {
        // The override is set before the tabs are built, so the very first tile reload fails on
        // every page.
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("statistics/getStatisticsInfo"),
                               SandboxOverride::httpError(500));
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);
        auto *stack = qobject_cast<NavigationStack *>(tabs->viewControllers().first());
        auto *home = stack ? qobject_cast<HomeViewController *>(stack->viewControllers().first()) : nullptr;
        QVERIFY(home);
        QTRY_VERIFY(home->failedPage(1) && home->failedPage(2) && home->failedPage(3));
        QTRY_VERIFY(home->imageScroll());
        QTRY_VERIFY(!home->imageScroll()->showImage()->pixmap().isNull());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // The offer of a newer version is not what this picture is about.
        TestKit::clearScreen();
        // Overlays are left out so the picture shows only the failed tile pages.
        render(QStringLiteral("home-tiles-failed"), {.withoutOverlays = true});
    }
};

APP_TEST_MAIN(HomeScreensPictures)
#include "scr_home.moc"
