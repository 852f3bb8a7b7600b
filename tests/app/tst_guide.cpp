/*
 * Tests the first-run guide, the drawn tab bar and GuideHelp. The guide is a paged view of three
 * cells. Only its last page shows the register and login buttons, and each time that page comes
 * into view the guide stores the current version under JYWVersion in SettingsStore. init() removes
 * that entry before every test, so its presence shows that the last page was reached. TabBar is
 * tested on its own with a recording delegate, then as installed by TabBarController; GuideHelp is
 * checked against VersionHelp using a sandbox store lookup.
 */
#include "TestMain.h"
#include "SandboxFixture.h"
#include "UiProbe.h"

#include "app/CommonHelp.h"
#include "app/GuideHelp.h"
#include "app/GuideViewController.h"
#include "app/NavigationController.h"
#include "app/PlaceholderScreens.h"
#include "app/TabBar.h"
#include "app/TabBarController.h"
#include "net/Configuration.h"
#include "net/UserDataHelp.h"
#include "net/VersionHelp.h"
#include "platform/SettingsStore.h"
#include "ui/BaseButton.h"
#include "ui/ImageExtension.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records every index the bar reports, in order, including the choice the bar makes before any
// tap.
class RecordingDelegate : public TabBarDelegate
{
public:
    QList<int> reported;
    void tabBarDidSelectedButton(TabBar *, int index) override { reported.append(index); }
};

// Builds three items. Each pairs the image named with 1 appended (normal) with the one named with
// 2 appended (selected).
QList<TabBarItem> threeItems()
{
    QList<TabBarItem> items;
    for (const char *name : {"shouye", "xiaoxi", "wo"}) {
        const QString base = QString::fromLatin1(name);
        items.append({ImageExtension::imageNamed(base + u'1'), ImageExtension::imageNamed(base + u'2')});
    }
    return items;
}

QVariant storedVersion()
{
    // Returns an invalid QVariant when the guide has not stored a version.
    return SettingsStore::value(QStringLiteral("JYWVersion"));
}

} // namespace

class GuideTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerPlaceholderScreens();
        // Registers a named screen under LoginOrRegister/registerVC, the lookup the guide's
        // register button uses, so the test can recognise it as the new root.
        CommonHelp::replaceScreen(QStringLiteral("LoginOrRegister"), QStringLiteral("registerVC"), [] {
            auto *screen = new ViewController;
            screen->setObjectName(QStringLiteral("RegisterViewController"));
            return screen;
        });
    }

    void init() { SettingsStore::remove(QStringLiteral("JYWVersion")); }

    void lastPageAloneShowsButtonsAndStoresTheVersion()
    {
        GuideViewController guide;
        guide.resize(375, 667);
        guide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&guide));
        QCOMPARE(guide.numberOfItems(), 3);
        // The first two pages each show an image and neither button.
        for (int row = 0; row < 2; ++row) {
            QVERIFY(!guide.cellForItem(row)->btn_Register()->isVisible());
            QVERIFY(!guide.cellForItem(row)->btn_Login()->isVisible());
            QVERIFY(!guide.cellForItem(row)->image().isNull());
        }
        QVERIFY(!storedVersion().isValid());

        // Counts the pages brought into view; the total is checked at the end.
        QSignalSpy shown(&guide, &GuideViewController::willDisplayCell);
        guide.scrollToPage(1);
        // Page 1 is not the last page, so nothing is stored yet.
        QVERIFY(!storedVersion().isValid());
        guide.scrollToPage(2);
        QCOMPARE(guide.currentPage(), 2);
        QCOMPARE(storedVersion().toString(), VersionHelp::getCurrentVersion());
        GuideCell *last = guide.cellForItem(2);
        QVERIFY(last->btn_Register()->isVisible());
        QVERIFY(last->btn_Login()->isVisible());
        QCOMPARE(last->btn_Register()->text(), QStringLiteral("注册"));
        QCOMPARE(last->btn_Login()->text(), QStringLiteral("登录"));
        // Centred at a quarter and three quarters of the width, 0.91 of the height.
        QCOMPARE(last->btn_Register()->size(), QSize(120, 40));
        // Allows one pixel for rounding. For example, the register centre is expected at 93.75 by
        // 606.97.
        const auto near = [](const QRect &frame, qreal x, qreal y) {
            const QPointF centre = QRectF(frame).center();
            return qAbs(centre.x() - x) <= 1 && qAbs(centre.y() - y) <= 1;
        };
        QVERIFY(near(last->btn_Register()->geometry(), 375 * 0.25, 667 * 0.91));
        QVERIFY(near(last->btn_Login()->geometry(), 375 * 0.75, 667 * 0.91));

        // The version is stored again each time the last page comes into view.
        SettingsStore::remove(QStringLiteral("JYWVersion"));
        // Leaving the last page and coming back stores the version again, even though it was just
        // removed.
        guide.scrollToPage(0);
        QVERIFY(!storedVersion().isValid());
        guide.scrollToPage(2);
        QCOMPARE(storedVersion().toString(), VersionHelp::getCurrentVersion());
        QCOMPARE(shown.count(), 4); // 1, 2, then 0 and 2 again
    }

    void swipesTurnWholePages_data()
    {
        QTest::addColumn<QList<int>>("moves"); // horizontal finger travel of each swipe
        QTest::addColumn<QList<int>>("pages"); // the page in view after each
        QTest::newRow("left turns forward") << QList<int>{-120, -120} << QList<int>{1, 2};
        // A 40-pixel swipe falls back, while 120 or 200 turns one page. The page stays between 0
        // and 2.
        QTest::newRow("short swipes fall back") << QList<int>{-40, 40} << QList<int>{0, 0};
        QTest::newRow("never before the first") << QList<int>{200} << QList<int>{0};
        QTest::newRow("never past the last") << QList<int>{-200, -200, -200} << QList<int>{1, 2, 2};
        QTest::newRow("back again") << QList<int>{-200, 200} << QList<int>{1, 0};
    }

    void swipesTurnWholePages()
    {
        QFETCH(QList<int>, moves);
        QFETCH(QList<int>, pages);
        GuideViewController guide;
        guide.resize(375, 667);
        guide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&guide));
        QWidget *surface = guide.cellForItem(0)->parentWidget()->parentWidget(); // the scroll viewport
        for (qsizetype i = 0; i < moves.size(); ++i) {
            const QPoint from(187, 300);
            const QPoint to = from + QPoint(moves.at(i), 0);
            // A press, one move and a release make a drag. The move is sent directly, with the
            // left button held, so that it counts as dragging.
            QTest::mousePress(surface, Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(surface, &move);
            QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
            // Waits up to two seconds for the settle animation before reading the page.
            QVERIFY(QTest::qWaitFor([&] { return !guide.isMoving(); }, 2000));
            QCOMPARE(guide.currentPage(), pages.at(i));
        }
        // The version is stored exactly when the row reached page 2.
        QCOMPARE(storedVersion().isValid(), pages.contains(2));
    }

    void lastPageButtonsOpenTheAccountScreensAsRoot_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<QString>("screen");
        QTest::newRow("注册") << false << QStringLiteral("RegisterViewController");
        QTest::newRow("登录") << true << QStringLiteral("LoginViewController");
    }

    void lastPageButtonsOpenTheAccountScreensAsRoot()
    {
        QFETCH(bool, login);
        QFETCH(QString, screen);
        auto *guide = new GuideViewController;
        // The guide is the key window's root, so the button can replace it.
        UiProbe::showRoot(guide);
        guide->scrollToPage(2);
        GuideCell *last = guide->cellForItem(2);
        QTest::mouseClick(login ? last->btn_Login() : last->btn_Register(), Qt::LeftButton);
        auto *nav = qobject_cast<NavigationController *>(Window::keyWindow()->rootViewController());
        QVERIFY(nav);
        QCOMPARE(nav->topViewController()->objectName(), screen);
    }

    void tabBarReportsEveryChoice()
    {
        // An empty item list builds no buttons and reports nothing.
        TabBar empty;
        RecordingDelegate silent;
        empty.setDelegate(&silent);
        empty.setItems({});
        QVERIFY(empty.buttonArray().isEmpty());
        QVERIFY(silent.reported.isEmpty());

        TabBar bar;
        RecordingDelegate delegate;
        bar.setDelegate(&delegate);
        bar.resize(375, 49);
        bar.setItems(threeItems());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(delegate.reported, QList<int>{0}); // chosen before any tap

        const QList<QAbstractButton *> buttons = bar.buttonArray();
        QCOMPARE(buttons.size(), 3);
        // Three buttons share 375 pixels equally at 125 each, so the second button starts at x
        // 125.
        QCOMPARE(buttons.at(1)->geometry(), QRect(125, 0, 125, 49));
        QTest::mouseClick(buttons.at(2), Qt::LeftButton);
        // Tapping the chosen button again is still reported.
        QTest::mouseClick(buttons.at(2), Qt::LeftButton); // the chosen one again
        QCOMPARE(delegate.reported, (QList<int>{0, 2, 2}));
        QCOMPARE(bar.selectedButton(), buttons.at(2));
        QVERIFY(buttons.at(2)->isChecked());
        QVERIFY(!buttons.at(0)->isChecked());
        // The selection strip is 3 pixels tall and sits under the chosen third button, at x 250.
        QCOMPARE(bar.selectedImageView()->geometry(), QRect(250, 0, 125, 3));
    }

    void tabBarControllerInstallsTheDrawnBar()
    {
        // merchantType false gives the four-tab merchant layout.
        UserDataHelp::setValue(QStringLiteral("merchantType"), false);
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);
        // A fourth item is added, so the bar offers an index 3 to tap.
        tabs->items() = threeItems();
        tabs->items().append(threeItems().constFirst());
        TabBar *bar = tabs->addTabBar();
        // The drawn bar fills the system tab bar's rect.
        QCOMPARE(bar->geometry(), tabs->tabBar()->rect());
        // After removal, the drawn bar is the only visible direct child of the system bar.
        tabs->removeSystemTabBar();
        const auto children = tabs->tabBar()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children)
            QCOMPARE(child->isVisible(), child == bar);
        // A tap on the drawn bar changes the controller's selection.
        QTest::mouseClick(bar->buttonArray().at(3), Qt::LeftButton);
        QCOMPARE(tabs->selectedIndex(), 3);
    }

    // The bar holds its delegate weakly: a tap after the delegate is gone
    // reaches nobody instead of a destroyed object.
    void tabBarForgetsADestroyedDelegate()
    {
        // A QObject delegate, so the bar can notice when it is destroyed.
        class ObjectDelegate : public QObject, public TabBarDelegate
        {
        public:
            int taps = 0;
            void tabBarDidSelectedButton(TabBar *, int) override { ++taps; }
        };
        TabBar bar;
        auto *delegate = new ObjectDelegate;
        bar.setDelegate(delegate);
        bar.resize(375, 49);
        bar.setItems(threeItems());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QTest::mouseClick(bar.buttonArray().at(1), Qt::LeftButton);
        // The bar reported both its first choice and the tap, which makes two.
        QCOMPARE(delegate->taps, 2); // the first choice, then the tap
        delete delegate;
        QVERIFY(!bar.delegate());
        // With the delegate gone, the tap still moves the selection.
        QTest::mouseClick(bar.buttonArray().at(2), Qt::LeftButton);
        QCOMPARE(bar.selectedButton(), bar.buttonArray().at(2));
    }

    // The guide pages read the versions through GuideHelp, which fronts the
    // store lookup of the request layer.
    void guideHelpFrontsTheLookup()
    {
        // SandboxFixture provides the local store lookup URL used below.
        SandboxFixture sandbox;
        VersionHelp::resetForTesting();
        Configuration::setValueForTesting(u"storeLookupUrl"_s, sandbox->storeLookupUrl());
        Configuration::setValueForTesting(u"storeAppId"_s, u"1000000001"_s);
        QVERIFY(!GuideHelp::getCurrentVersion().isEmpty());
        QCOMPARE(GuideHelp::getCurrentVersion(), VersionHelp::getCurrentVersion());

        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        // The new version is null until the asynchronous lookup finishes.
        QVERIFY(GuideHelp::getNewVersion().isNull());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        // Once the lookup has finished, both its version and its URL are available through
        // GuideHelp.
        QCOMPARE(GuideHelp::getNewVersion(), u"1.2.0"_s);
        QCOMPARE(GuideHelp::getNewURL(), u"http://127.0.0.1/store/app"_s);

        SettingsStore::remove(u"JYWVersion"_s);
        // Stores the current version under the same key the guide's last page writes.
        GuideHelp::saveJYWVersion();
        QCOMPARE(SettingsStore::value(u"JYWVersion"_s).toString(), GuideHelp::getCurrentVersion());
        // Resets again so the lookup state does not carry into later tests.
        VersionHelp::resetForTesting();
    }
};

APP_TEST_MAIN(GuideTest)
#include "tst_guide.moc"
