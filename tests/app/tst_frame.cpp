/*
 * Drives the app frame through its public helpers: which root screen a stored session yields, what
 * signing out keeps, how the tab bar and navigation stacks look and behave, how root replacement
 * animates, and what start-up configures and refuses. Tests share the session through
 * UserDataHelp, and init() empties it before each one, so no sign-in state carries from one test
 * to the next. initTestCase has to run first, because it registers the placeholder screens and the
 * two tab screens by class name for CommonHelp to build. Most tests show their screen through
 * UiProbe::showRoot. The AppDelegate tests run at the end.
 */
#include "TestKit.h"
#include "TestMain.h"
#include "UiProbe.h"

#include "app/AppDelegate.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "app/PlaceholderScreens.h"
#include "app/TabBarController.h"
#include "controls/ADModel.h"
#include "net/Configuration.h"
#include "net/UserDataHelp.h"
#include "platform/OutsideServices.h"
#include "platform/SystemSettings.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/NoHighlitedButton.h"
#include "ui/UIBarButtonItem.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Every session key the tests read or write, including the ones loginOut must keep, so one loop
// can reset them all.
const QStringList kSessionKeys = {QStringLiteral("merchantId"), QStringLiteral("token"), QStringLiteral("merchantInfo"),
                                  QStringLiteral("version"), QStringLiteral("merchantImage"), QStringLiteral("userPhone"),
                                  QStringLiteral("merchantType"), QStringLiteral("customerServicePhone"),
                                  QStringLiteral("securityGestureCount")};

void clearSession()
{
    // Writes an empty QJsonValue under each key. Because init() calls this before every test,
    // rootChoice starts with none of the three session keys stored.
    for (const QString &key : kSessionKeys)
        UserDataHelp::setValue(key, QJsonValue());
}

// A SystemSettings whose answer to canOpenApplicationSettings the test sets through canOpen, and
// which counts the calls to openApplicationSettings. This lets the test see whether CommonHelp
// asked the platform to open settings.
class RecordingSettings : public SystemSettings
{
public:
    // The answer reported to callers; it starts as true, so the first openAPPSetting goes through.
    bool canOpen = true;
    // The number of openApplicationSettings calls received so far.
    int opened = 0;
    bool canOpenApplicationSettings() const override { return canOpen; }
    void openApplicationSettings() override { ++opened; }
};

} // namespace

class FrameTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // This registration has to come before the two replacements below, so that they override
        // whatever the placeholders registered under those names.
        registerPlaceholderScreens();
        // The message and "我" tabs are their own module's (no placeholder
        // stands in for them); the frame only asks for them by class name.
        for (const QString &name : {QStringLiteral("InfoCenterEditViewController"), QStringLiteral("MeViewController")}) {
            // Registers a factory under each class name in the kClassNames table. The factory
            // returns a bare ViewController named after the class, and the tab tests compare roots
            // by that objectName.
            CommonHelp::replaceScreen(CommonHelp::kClassNames, name, [name] {
                auto *screen = new ViewController;
                screen->setObjectName(name);
                return screen;
            });
        }
        // Obtains the probe window once here, before the first test shows a root in it.
        UiProbe::window();
    }

    void init() { clearSession(); }

    // Only the row where merchantId, token and merchantInfo are all stored expects the tab bar.
    // Leaving out any one of them, or all of them, expects the sign-in stack.
    void rootChoice_data()
    {
        QTest::addColumn<bool>("id");
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("info");
        QTest::addColumn<bool>("tabBar");
        QTest::newRow("all three") << true << true << true << true;
        QTest::newRow("no merchantInfo") << true << true << false << false;
        QTest::newRow("no token") << true << false << true << false;
        QTest::newRow("no merchantId") << false << true << true << false;
        QTest::newRow("nothing") << false << false << false << false;
    }

    void rootChoice()
    {
        QFETCH(bool, id);
        QFETCH(bool, token);
        QFETCH(bool, info);
        QFETCH(bool, tabBar);
        // The values are arbitrary. The check depends only on whether each key is present.
        if (id)
            UserDataHelp::setValue(QStringLiteral("merchantId"), 7);
        if (token)
            UserDataHelp::setValue(QStringLiteral("token"), QStringLiteral("tok"));
        if (info)
            UserDataHelp::setValue(QStringLiteral("merchantInfo"), QJsonObject{{QStringLiteral("a"), 1}});

        // The test takes ownership of the returned root, so it is deleted at the end of each row.
        std::unique_ptr<ViewController> root(CommonHelp::showCurrentController());
        QVERIFY(root);
        if (tabBar) {
            QVERIFY(qobject_cast<TabBarController *>(root.get()));
        } else {
            // Without a full session, the root is a navigation stack that holds only the sign-in
            // screen, which is identified by its objectName.
            auto *stack = qobject_cast<NavigationController *>(root.get());
            QVERIFY(stack);
            QCOMPARE(stack->viewControllers().size(), 1);
            QCOMPARE(stack->topViewController()->objectName(), QStringLiteral("LoginViewController"));
        }
    }

    // Signs in as a sub-merchant and stores the fields that should outlive the session. It then
    // checks three things: loginOut drops the four session keys; it keeps the image, both phones,
    // the gesture count and merchantType; and isLogin reads false afterwards.
    void loginOutKeepsTheMerchantsFaceAndInstallsSignIn()
    {
        // The sub-merchant sign-in supplies the merchantType value of true that is checked at the
        // end.
        TestKit::signIn({.subMerchant = true});
        UserDataHelp::setValue(QStringLiteral("version"), QStringLiteral("3"));
        UserDataHelp::setValue(QStringLiteral("merchantImage"), QStringLiteral("http://img/x.png"));
        UserDataHelp::setValue(QStringLiteral("userPhone"), QStringLiteral("13800138000"));
        UserDataHelp::setValue(QStringLiteral("customerServicePhone"), QStringLiteral("400-1"));
        UserDataHelp::setSecurityGesture(3);
        // A signed-in tab root is in place, so loginOut has a frame to replace.
        UiProbe::showRoot(new TabBarController);

        CommonHelp::loginOut();

        // The new root is in place when the call returns.
        auto *stack = qobject_cast<NavigationController *>(UiProbe::window()->rootViewController());
        QVERIFY(stack);
        QCOMPARE(stack->topViewController()->objectName(), QStringLiteral("LoginViewController"));
        for (const QString &removed : {QStringLiteral("merchantId"), QStringLiteral("token"),
                                       QStringLiteral("merchantInfo"), QStringLiteral("version")})
            QVERIFY2(UserDataHelp::value(removed).isUndefined(), qPrintable(removed));
        QCOMPARE(UserDataHelp::getMerchantImageUrl(), QStringLiteral("http://img/x.png"));
        QCOMPARE(UserDataHelp::getUserPhone(), QStringLiteral("13800138000"));
        QCOMPARE(UserDataHelp::getCustomerServicePhone(), QStringLiteral("400-1"));
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 3);
        QCOMPARE(UserDataHelp::value(QStringLiteral("merchantType")), QJsonValue(true));
        QVERIFY(!UserDataHelp::isLogin());
    }

    // A sub-merchant has no second tab, so the message tab moves from index 2 to index 1, and the
    // rows expect three titles instead of four.
    void tabsForMerchantAndSubMerchant_data()
    {
        QTest::addColumn<bool>("subMerchant");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("messageIndex");
        QTest::newRow("merchant") << false
                                  << QStringList{QStringLiteral("首页"), QStringLiteral("认证"), QStringLiteral("消息"),
                                                 QStringLiteral("我")}
                                  << 2;
        QTest::newRow("sub-merchant") << true
                                      << QStringList{QStringLiteral("首页"), QStringLiteral("消息"), QStringLiteral("我")}
                                      << 1;
    }

    void tabsForMerchantAndSubMerchant()
    {
        QFETCH(bool, subMerchant);
        QFETCH(QStringList, titles);
        QFETCH(int, messageIndex);
        TestKit::signIn({.subMerchant = subMerchant});
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);

        QStringList shown;
        // Collects every tab's title in order, so the whole list is compared at once.
        for (int i = 0; i < tabs->viewControllers().size(); ++i)
            shown.append(tabs->tabTitle(i));
        QCOMPARE(shown, titles);
        QCOMPARE(tabs->messageTabIndex(), messageIndex);
        // A new tab controller starts on the first tab.
        QCOMPARE(tabs->selectedIndex(), 0);
        // Each tab's root is wrapped in its own navigation stack.
        for (ViewController *child : tabs->viewControllers())
            QVERIFY(qobject_cast<NavigationController *>(child));

        // The message badge follows the session's count, on the message tab.
        emit UserDataHelp::events()->messageBadgeChanged(messageIndex, QStringLiteral("5"));
        QCOMPARE(tabs->badgeValue(messageIndex), QStringLiteral("5"));
        // The badge widget is found by its objectName, badge_<index>. An empty count has to hide
        // it, not only clear its text.
        QVERIFY(tabs->findChild<QWidget *>(QStringLiteral("badge_%1").arg(messageIndex))->isVisible());
        emit UserDataHelp::events()->messageBadgeChanged(messageIndex, QString());
        QCOMPARE(tabs->badgeValue(messageIndex), QString());
        QVERIFY(!tabs->findChild<QWidget *>(QStringLiteral("badge_%1").arg(messageIndex))->isVisible());

        // Tapping a tab selects it.
        QSignalSpy selected(tabs, &TabBarBase::selectedIndexChanged);
        // Tab buttons are named tab_<index>. One click has to move the selection and emit
        // selectedIndexChanged exactly once.
        QTest::mouseClick(tabs->findChild<QToolButton *>(QStringLiteral("tab_%1").arg(messageIndex)), Qt::LeftButton);
        QCOMPARE(tabs->selectedIndex(), messageIndex);
        QCOMPARE(selected.count(), 1);
    }

    // Each image name is a base name. The test appends 1 for the unselected image and 2 for the
    // selected one.
    void tabRootsImagesAndTint_data()
    {
        QTest::addColumn<bool>("subMerchant");
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QStringList>("images");
        QTest::newRow("merchant") << false
                                  << QStringList{QStringLiteral("HomeViewController"), QStringLiteral("ProductViewController"),
                                                 QStringLiteral("InfoCenterEditViewController"),
                                                 QStringLiteral("MeViewController")}
                                  << QStringList{QStringLiteral("shouye"), QStringLiteral("renzheng"),
                                                 QStringLiteral("xiaoxi"), QStringLiteral("wo")};
        QTest::newRow("sub-merchant") << true
                                      << QStringList{QStringLiteral("HomeViewController"),
                                                     QStringLiteral("InfoCenterEditViewController"),
                                                     QStringLiteral("MeViewController")}
                                      << QStringList{QStringLiteral("shouye"), QStringLiteral("xiaoxi"), QStringLiteral("wo")};
    }

    void tabRootsImagesAndTint()
    {
        QFETCH(bool, subMerchant);
        QFETCH(QStringList, roots);
        QFETCH(QStringList, images);
        TestKit::signIn({.subMerchant = subMerchant});
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);
        QCOMPARE(tabs->viewControllers().size(), roots.size());
        for (int i = 0; i < roots.size(); ++i) {
            // Each tab holds a one-screen stack, and that screen's objectName has to match the
            // expected class name in the same position.
            auto *stack = qobject_cast<NavigationController *>(tabs->viewControllers().at(i));
            QVERIFY(stack);
            QCOMPARE(stack->viewControllers().size(), 1);
            QCOMPARE(stack->topViewController()->objectName(), roots.at(i));
            for (bool selected : {false, true}) {
                // For example, with i = 0 the first base name plus u'1' gives the unselected
                // image, and the same base name plus u'2' gives the selected one.
                const QString name = images.at(i) + (selected ? u'2' : u'1');
                const QImage expected = ImageExtension::imageRenderingModeAlwaysOriginalNamed(name).toImage();
                // If both images were null they would compare equal, so the expected image is
                // first required to load.
                QVERIFY2(!expected.isNull(), qPrintable(name));
                QVERIFY2(tabs->tabImage(i, selected).toImage() == expected, qPrintable(name));
            }
        }
        // The selected tab's title takes the ff8500 tint.
        QCOMPARE(tabs->tintColor(), QColor(0xff, 0x85, 0x00));
        // Only the button of the selected tab, tab_0, carries the tint in its style sheet; tab_1
        // must not.
        QVERIFY(tabs->findChild<QToolButton *>(QStringLiteral("tab_0"))->styleSheet().contains(QStringLiteral("#ff8500")));
        QVERIFY(!tabs->findChild<QToolButton *>(QStringLiteral("tab_1"))->styleSheet().contains(QStringLiteral("#ff8500")));
    }

    // Checks the bar's colour and its title's colour and size. A pushed screen has to get a back
    // button that is a StatefulButton drawn with the arrow_back22 image, and it has to hide the
    // bottom bar, while the root screen keeps that bar.
    void navigationBarLook()
    {
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        QCOMPARE(stack->navigationBar()->palette().color(QPalette::Window), QColor(0x3c, 0x44, 0x55));
        QCOMPARE(stack->titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(stack->titleLabel()->font().pixelSize(), 21);
        auto *pushed = new ViewController;
        // Passing false pushes without animation, so the back item exists as soon as the call
        // returns.
        stack->pushViewController(pushed, false);
        auto *back = qobject_cast<QPushButton *>(pushed->leftBarButtonItem());
        QVERIFY(back);
        QVERIFY(pushed->hidesBottomBarWhenPushed());
        QVERIFY(!stack->viewControllers().constFirst()->hidesBottomBarWhenPushed());
        auto *arrow = qobject_cast<StatefulButton *>(back);
        QVERIFY(arrow);
        QCOMPARE(arrow->backgroundImage().toImage(),
                 ImageExtension::imageRenderingModeAlwaysOriginalNamed(QStringLiteral("arrow_back22")).toImage());
    }

    // The bar items' style sheet is set when the first item shows: a bar
    // without items (the sign-in screen's) pays nothing for it, and an item
    // looks the same whenever it arrives.
    void barItemStyleComesWithTheFirstItem()
    {
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        // The root screen has no bar item, so the bar's style sheet is still empty.
        QVERIFY(stack->navigationBar()->styleSheet().isEmpty());

        auto *pushed = new ViewController;
        auto *done = new QPushButton(QStringLiteral("完成"));
        pushed->setRightBarButtonItem(done);
        stack->pushViewController(pushed, false);
        // Waits until the pushed screen's item is shown, because the style is expected to be in
        // place by the time the item appears.
        QTRY_VERIFY(done->isVisible());
        QVERIFY(!stack->navigationBar()->styleSheet().isEmpty());
        QCOMPARE(done->font().pixelSize(), Metrics::bodyFontSize);
        QCOMPARE(done->palette().color(QPalette::ButtonText), QColor(Qt::white));

        // A first screen that comes with an item has the style at once.
        auto *withItem = new ViewController;
        auto *edit = new QPushButton(QStringLiteral("编辑"));
        withItem->setRightBarButtonItem(edit);
        // This time a new stack is shown whose root screen already carries an item, and no push
        // happens.
        UiProbe::showRoot(new NavigationController(withItem));
        QTRY_VERIFY(edit->isVisible());
        QCOMPARE(edit->font().pixelSize(), Metrics::bodyFontSize);
        QCOMPARE(edit->palette().color(QPalette::ButtonText), QColor(Qt::white));
    }

    // Replacing a root whose field has the focus (signing out from a form)
    // leaves the new root's text unselected: the kept phone number of the
    // sign-in screen is not shown selected.
    void replacedRootHandsNoSelectionOn()
    {
        auto *form = new ViewController;
        auto *typing = new QLineEdit(form);
        typing->show();
        UiProbe::showRoot(form);
        // The window has to be active, or setFocus would not give the field focus and the wait
        // below would time out.
        QApplication::setActiveWindow(UiProbe::window());
        typing->setFocus();
        QTRY_VERIFY(typing->hasFocus());

        auto *signIn = new ViewController;
        // The new root's field already holds text, which a focus change into it could select.
        auto *phone = new QLineEdit(QStringLiteral("13800138000"), signIn);
        phone->show();
        UiProbe::window()->setRootViewController(signIn);
        // Lets any queued focus handling run before the selection is checked.
        QCoreApplication::processEvents();
        QVERIFY(!phone->hasSelectedText());
    }

    void backItemOnlyOnPushedScreens()
    {
        TestKit::signIn();
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);
        auto *stack = qobject_cast<NavigationController *>(tabs->viewControllers().constFirst());
        QVERIFY(stack);
        ViewController *first = stack->topViewController();
        // The first screen of a tab stack has no back item, and the tab bar is visible.
        QVERIFY(!first->leftBarButtonItem());
        QVERIFY(!tabs->isTabBarHidden());

        auto *second = new ViewController;
        second->setTitle(QStringLiteral("第二页"));
        stack->pushViewController(second, false);
        QCOMPARE(stack->viewControllers().size(), 2);
        auto *back = qobject_cast<QPushButton *>(second->leftBarButtonItem());
        QVERIFY(back);
        QCOMPARE(back->objectName(), QStringLiteral("backItem"));
        QVERIFY(back->isVisible());
        // Pushing a second screen gives it a back item named backItem, hides the tab bar and shows
        // the new title.
        QVERIFY(tabs->isTabBarHidden());
        QCOMPARE(stack->titleLabel()->text(), QStringLiteral("第二页"));

        // A screen's own back arrow sits where the stack's own one does.
        auto *own = new ViewController;
        stack->pushViewController(own, false);
        // A screen's own back item, built from the same arrow image. Its place in the window is
        // measured after it shows, and after the pop it is compared with the stack-made back item
        // of the second screen.
        auto *ownBack = UIBarButtonItem::initWithImage(ImageExtension::imageNamed(QStringLiteral("arrow_back22")),
                                                       QPixmap(), own, [] {});
        own->setLeftBarButtonItem(ownBack);
        QTRY_VERIFY(ownBack->isVisible());
        const QRect ownPlace(ownBack->mapTo(UiProbe::window(), QPoint(0, 0)), ownBack->size());
        stack->popViewControllerAnimated(false);
        QTRY_VERIFY(back->isVisible());
        QCOMPARE(QRect(back->mapTo(UiProbe::window(), QPoint(0, 0)), back->size()), ownPlace);

        auto *third = new ViewController;
        stack->pushViewController(third, false);
        // Tapping the third screen's back item removes it from the list at once but leaves the
        // stack transitioning. The next step waits for that to end before tapping again.
        QTest::mouseClick(qobject_cast<QPushButton *>(third->leftBarButtonItem()), Qt::LeftButton);
        QCOMPARE(stack->viewControllers().size(), 2);
        QCOMPARE(stack->topViewController(), second);
        QVERIFY(stack->isTransitioning()); // the back item pops with animation
        QTRY_VERIFY(!stack->isTransitioning());

        // Popping to the first screen shows the tab bar again.
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(stack->viewControllers().size(), 1);
        QCOMPARE(stack->topViewController(), first);
        QVERIFY(!tabs->isTabBarHidden());
    }

    // The restore row drives restoreRootViewController, and the cross-dissolve row drives
    // crossDissolveRootViewController. Both must behave the same way.
    void rootReplacementInstallsAtOnceThenAnimates_data()
    {
        QTest::addColumn<bool>("pageCurl");
        QTest::newRow("restore") << true;
        QTest::newRow("cross-dissolve") << false;
    }

    void rootReplacementInstallsAtOnceThenAnimates()
    {
        QFETCH(bool, pageCurl);
        UiProbe::showRoot(new ViewController);
        // A QPointer lets the test see the old root being deleted once the transition is over.
        QPointer<ViewController> old = UiProbe::window()->rootViewController();
        auto *next = new ViewController;
        QElapsedTimer clock;
        clock.start();
        if (pageCurl)
            CommonHelp::restoreRootViewController(next);
        else
            CommonHelp::crossDissolveRootViewController(next);
        // Both helpers install the new root before they return. Only the cover over it animates.
        QCOMPARE(UiProbe::window()->rootViewController(), next);
        QVERIFY(next->isVisible());
        // The old screen's picture goes away over about one second.
        QWidget *cover = UiProbe::window()->findChild<QWidget *>(QStringLiteral("rootTransition"));
        QVERIFY(cover);
        QTRY_VERIFY_WITH_TIMEOUT(!UiProbe::window()->findChild<QWidget *>(QStringLiteral("rootTransition")), 3000);
        // Allows 100 ms of slack against kRootTransitionMs. For a 1000 ms transition, for example,
        // the cover has to last at least 900 ms.
        QVERIFY(clock.elapsed() >= CommonHelp::kRootTransitionMs - 100);
        QTRY_VERIFY(!old);
    }

    void openAppSettingOnlyWhenThePlatformCan()
    {
        RecordingSettings settings;
        SystemSettings::install(&settings);
        CommonHelp::openAPPSetting();
        QCOMPARE(settings.opened, 1);
        // Once the platform reports it cannot open settings, the count has to stay at 1.
        settings.canOpen = false;
        CommonHelp::openAPPSetting();
        QCOMPARE(settings.opened, 1);
        // Installing nullptr removes the test object. The instance in place afterwards reports
        // that settings cannot be opened.
        SystemSettings::install(nullptr);
        QVERIFY(!SystemSettings::instance()->canOpenApplicationSettings());
    }

    void unregisteredScreenGivesNothing()
    {
        // The lookup has to warn with exactly this text and return null.
        QTest::ignoreMessage(QtWarningMsg, "no screen registered as Nowhere/nothingVC");
        QVERIFY(!CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Nowhere"), QStringLiteral("nothingVC")));
    }

    void bannerRecord_data()
    {
        // Cases: a full dictionary with an extra key that is ignored; an index given as text,
        // parsed to 7; an empty object; and URLs of non-text JSON types. The last two read as
        // index 0 and empty strings.
        QTest::addColumn<QJsonObject>("dictionary");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("imageURL");
        QTest::addColumn<QString>("srcURL");
        QTest::newRow("full") << QJsonObject{{QStringLiteral("index"), 3},
                                             {QStringLiteral("imageURL"), QStringLiteral("http://img/a.png")},
                                             {QStringLiteral("srcURL"), QStringLiteral("http://page/a")},
                                             {QStringLiteral("other"), QStringLiteral("x")}}
                              << qint64(3) << QStringLiteral("http://img/a.png") << QStringLiteral("http://page/a");
        QTest::newRow("index as text") << QJsonObject{{QStringLiteral("index"), QStringLiteral("7")}} << qint64(7)
                                       << QString() << QString();
        QTest::newRow("empty") << QJsonObject{} << qint64(0) << QString() << QString();
        QTest::newRow("addresses not texts") << QJsonObject{{QStringLiteral("imageURL"), 5},
                                                            {QStringLiteral("srcURL"), QJsonValue::Null}}
                                             << qint64(0) << QString() << QString();
    }

    void bannerRecord()
    {
        QFETCH(QJsonObject, dictionary);
        QFETCH(qint64, index);
        QFETCH(QString, imageURL);
        QFETCH(QString, srcURL);
        const ADModel model = ADModel::adWithDictionary(dictionary);
        QCOMPARE(model.index, index);
        QCOMPARE(model.imageURL, imageURL);
        QCOMPARE(model.srcURL, srcURL);
    }

    // Last: it creates a window of its own, which is the key window while it lives.
    void startUpStartsTheServicesThenShowsTheRoot_data()
    {
        // mapKey is the configured key. failureLogged says whether the map's refusal warning is
        // expected.
        QTest::addColumn<QString>("mapKey");
        QTest::addColumn<bool>("failureLogged");
        // No key configured: the map is not started, and that is not news.
        QTest::newRow("no map key") << QString() << false;
        // A configured key that the map refuses is logged; start-up goes on.
        QTest::newRow("map refuses its key") << QStringLiteral("   ") << true;
    }

    void startUpStartsTheServicesThenShowsTheRoot()
    {
        QFETCH(QString, mapKey);
        QFETCH(bool, failureLogged);
        // Sets every key the delegate reads before it is created. The delegate lives in the inner
        // scope, so it and its window are gone before the overrides are cleared.
        Configuration::setValueForTesting(QStringLiteral("mapKey"), mapKey);
        Configuration::setValueForTesting(QStringLiteral("shareAppKey"), QStringLiteral("0123456789abcdef01234567"));
        Configuration::setValueForTesting(QStringLiteral("wechatAppId"), QStringLiteral("wx0123456789abcdef"));
        Configuration::setValueForTesting(QStringLiteral("analyticsAppKey"), QStringLiteral("0123456789abcdef01234567"));
        Configuration::setValueForTesting(QStringLiteral("crashReportAppId"), QStringLiteral("900000001"));
        {
            AppDelegate delegate;
            // The refusal warning is required only for the blank key. In the other row, any such
            // warning fails the test.
            if (failureLogged)
                QTest::ignoreMessage(QtWarningMsg, "manager start failed");
            else
                QTest::failOnWarning("manager start failed");
            QVERIFY(delegate.didFinishLaunching());
            // In neither row does the map end up started.
            QVERIFY(!MapService::isStarted());
            QVERIFY(ShareService::isConfigured());
            // Share is configured, with these four channels hidden.
            QCOMPARE(ShareService::hiddenChannels(),
                     (QStringList{QStringLiteral("QQ"), QStringLiteral("Qzone"), QStringLiteral("WechatSession"),
                                  QStringLiteral("WechatTimeline")}));
            QVERIFY(AnalyticsService::isStarted());
            QVERIFY(CrashReportService::isInstalled());

            Window *window = delegate.window();
            QVERIFY(window);
            // The delegate's window becomes the key window, shown at phone size, with the sign-in
            // stack as its root.
            QCOMPARE(Window::keyWindow(), window);
            QVERIFY(window->isVisible());
            QCOMPARE(window->size(), Window::phoneSize());
            auto *stack = qobject_cast<NavigationController *>(window->rootViewController());
            QVERIFY(stack);
            QCOMPARE(stack->topViewController()->objectName(), QStringLiteral("LoginViewController"));

            // An unknown scheme is declined. A URL whose scheme equals the configured wechatAppId
            // is handled.
            QVERIFY(!delegate.handleOpenURL(QUrl(QStringLiteral("unknown://auth?code=1"))));
            QVERIFY(delegate.handleOpenURL(QUrl(QStringLiteral("wx0123456789abcdef://oauth?code=1"))));
        }
        // Clears the overrides so the next test reads the normal configuration.
        Configuration::clearTestingOverrides();
    }

    // A server address that the request layer will refuse is said at start,
    // on the console and in an alert; https and the sandbox on loopback pass.
    void startUpRefusesHttpServersOfOtherMachines_data()
    {
        // Only a plain-http address on another machine is refused. The https address and the http
        // loopback address both pass.
        QTest::addColumn<QString>("opiUrl");
        QTest::addColumn<bool>("refused");
        QTest::newRow("https host") << QStringLiteral("https://opi.example.com/") << false;
        QTest::newRow("http loopback") << QStringLiteral("http://127.0.0.1:8700/opi/") << false;
        QTest::newRow("http remote") << QStringLiteral("http://opi.example.com/") << true;
    }
    void startUpRefusesHttpServersOfOtherMachines()
    {
        QFETCH(QString, opiUrl);
        QFETCH(bool, refused);
        Configuration::setValueForTesting(QStringLiteral("rootUrl"), QStringLiteral("https://api.example.com/root/"));
        Configuration::setValueForTesting(QStringLiteral("publicUrl"), QStringLiteral("https://api.example.com/public/"));
        Configuration::setValueForTesting(QStringLiteral("opiUrl"), opiUrl);
        // Blanks keys that this test does not exercise.
        Configuration::setValueForTesting(QStringLiteral("storeLookupUrl"), QString());
        Configuration::setValueForTesting(QStringLiteral("downloadPageUrl"), QString());
        Configuration::setValueForTesting(QStringLiteral("mapKey"), QString());
        {
            AppDelegate delegate;
            if (refused)
                QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^配置错误：.*opiUrl（http://opi.example.com/）")));
            QVERIFY(delegate.didFinishLaunching());
            QCOMPARE(Window::keyWindow(), delegate.window());
            if (refused) {
                // Expects an alert that mentions https and the bad address, then dismisses it so
                // it does not remain over later tests.
                QVERIFY(UiProbe::waitForAlert());
                QVERIFY(UiProbe::alertMessage().contains(QStringLiteral("https")));
                QVERIFY(UiProbe::alertMessage().contains(QStringLiteral("opiUrl（http://opi.example.com/）")));
                QVERIFY(UiProbe::clickAlertAction(QStringLiteral("知道了")));
            } else {
                // For an accepted address, start-up settles with no alert shown.
                QVERIFY(UiProbe::waitForStillness());
                QVERIFY(!UiProbe::visibleAlert());
            }
        }
        // Clears the overrides so the next test reads the normal configuration.
        Configuration::clearTestingOverrides();
    }

private:
};

APP_TEST_MAIN(FrameTest)
#include "tst_frame.moc"
