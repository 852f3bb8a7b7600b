/*
 * Tests the me tab, its gesture unlock, the more-services list and the merchant profile with its
 * editors, using the real tab bar against the sandbox server. init() clears the overrides, the
 * request log, the service entries and this run's gestures. openMeTab then resets the device,
 * signs in and builds the tab bar as start-up does. The member AppLifecycle is installed app-wide,
 * so sendToBackgroundAndBack can make the tab ask for the pattern. KeychainDouble and
 * ManualClockScope, made inside slots, hold or fail keychain reads and run out screen delays
 * without real waiting.
 */
#include "support/ManualClock.h"
#include "support/RecordingSharePanel.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"
#include "support/UiProbe.h"

#include "AppScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "app/NavigationController.h"
#include "app/TabBarController.h"
#include "controls/NoInfoView.h"
#include "merchant/me/InviteShare.h"
#include "merchant/me/MeHeaderView.h"
#include "merchant/me/MeViewController.h"
#include "merchant/me/MoreServicesViewController.h"
#include "merchant/me/PersonalInfoViewController.h"
#include "merchant/me/PersonalInputViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/UserDataHelp.h"
#include "platform/AppLifecycle.h"
#include "security/GestureTestHelp.h"
#include "security/HZNGestureViewController.h"
#include "security/HZNLockLabel.h"
#include "security/KeychainDouble.h"
#include "controls/MenuRowCell.h"
#include "ui/AlertController.h"
#include "ui/OutcomeNotice.h"
#include "ui/SheetHost.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/BaseTextField.h"
#include "ui/ImageExtension.h"
#include "ui/NoHighlitedButton.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QPushButton>
#include <QScopeGuard>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace GestureTestHelp;

namespace {

// A screen that stands in for one another module owns.
class StandIn : public ViewController
{
public:
    // Only the object name marks which screen it replaces; tests compare objectName() to see what
    // opened.
    explicit StandIn(const QString &name) { setObjectName(name); }
};

QStringList titlesOf(const QList<ShowInfoModel> &rows)
{
    // Keeps only each row's title, in order, so a whole section compares as one string list.
    QStringList titles;
    for (const ShowInfoModel &row : rows)
        titles << row.title;
    return titles;
}

// Types any text, Chinese included, one key press per character.
void typeText(QWidget *field, const QString &text)
{
    // Each character goes in as the text of a click with Key_unknown, so the field receives
    // characters that have no key code of their own. The field's own limit decides what is kept.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// How the keychain fails the gesture lock's read.
enum class Fault { Refused, Unavailable, Slow };

QString rowTitle(QWidget *cell)
{
    // A null cell or one that is not a MenuRowCell gives an empty title, so a comparison fails
    // instead of dereferencing null.
    auto *menu = qobject_cast<MenuRowCell *>(cell);
    return menu ? menu->textLabel()->text() : QString();
}

} // namespace

// The me tab, the "更多服务" list and the merchant profile with its editor,
// in the real window and tab bar, against the sandbox and the real keychain.
class TestMe : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Installed as the status presenter in initTestCase for the whole run.
    AppStatusPresenter m_presenter;
    // The lifecycle the app listens to; tests call applicationStateChanged on it directly to fake
    // leaving and returning.
    AppLifecycle m_lifecycle;
    // Set to a phone unique to this run in initTestCase. The gesture items are stored under it,
    // and init and cleanupTestCase clear them.
    QString m_phone;

    // The merchant's sign-in phone; the profile test expects it masked as 138****8000.
    static QString merchantPhone() { return QStringLiteral("13800138000"); }

    static TabBarController *tabs() { return qobject_cast<TabBarController *>(Window::keyWindow()->rootViewController()); }

    static NavigationController *meStack()
    {
        // Gives nullptr when no tab bar is shown, so it can be called after a sign-out has
        // replaced the root.
        return tabs() ? qobject_cast<NavigationController *>(tabs()->viewControllers().constLast()) : nullptr;
    }

    static MeViewController *meTab()
    {
        // The me tab is the root of its stack; value(0) gives nullptr for an empty stack.
        return meStack() ? qobject_cast<MeViewController *>(meStack()->viewControllers().value(0)) : nullptr;
    }

    static int unlockScreens(NavigationController *stack)
    {
        // Counts unlock screens anywhere in the stack, not only on top, so a second pushed unlock
        // would count as 2.
        int count = 0;
        const auto screens = stack->viewControllers();
        for (ViewController *screen : screens) {
            auto *gesture = qobject_cast<HZNGestureViewController *>(screen);
            if (gesture && gesture->type() == HZNGestureViewController::TypeUnlock)
                ++count;
        }
        return count;
    }

    // Signs in, builds the tab bar as start-up does and opens the me tab.
    // The unlock screen covers the tab until the keychain has answered: this
    // waits until it has, unless `beforeTheTab` sets up the device and the
    // keychain (which may not answer) just before the tab opens.
    void openMeTab(bool subMerchant = false, bool withPattern = false, const std::function<void()> &beforeTheTab = {})
    {
        TestKit::resetDevice();
        // The gesture items live under the device's phone; one of this run only.
        TestKit::signIn({.phone = merchantPhone(), .subMerchant = subMerchant, .devicePhone = m_phone});
        // The pattern goes in before the root is built, so the tab finds it on its first load.
        if (withPattern)
            storePattern();
        // The hook runs after sign-in but before the tab exists, so a test can make the tab's
        // first keychain read fail or hang.
        if (beforeTheTab)
            beforeTheTab();
        UiProbe::showRoot(CommonHelp::showCurrentController());
        QVERIFY(tabs());
        tabs()->setSelectedIndex(int(tabs()->viewControllers().size()) - 1);
        QVERIFY(meTab());
        // Waits for whatever is on top: the me tab itself or an unlock screen.
        QTRY_VERIFY(meStack()->topViewController()->isVisible());
        // With a hook the keychain may never answer, so the lock wait is left to the test.
        if (!beforeTheTab)
            QVERIFY(lockSettled(meStack()));
    }

    // The unlock screen on top of the me tab's stack, or nullptr.
    static HZNGestureViewController *unlockOnTop()
    {
        auto *lock = meStack() ? qobject_cast<HZNGestureViewController *>(meStack()->topViewController()) : nullptr;
        // A gesture screen of another type also gives nullptr.
        return lock && lock->type() == HZNGestureViewController::TypeUnlock ? lock : nullptr;
    }

    // Where a finger taps 我的钱包 on the me tab, in the window: measured on
    // a tab open without a lock.
    QPoint walletRowInTheWindow()
    {
        openMeTab();
        QWidget *row = meTab()->findChild<TableView *>()->cellForRow(0, 1);
        // Section 0, row 1 must be the wallet row. A null point tells the caller the layout was
        // not as expected.
        if (!row || rowTitle(row) != QStringLiteral("我的钱包"))
            return {};
        // Maps the row's centre into window coordinates, so a later tap there reaches whatever
        // covers the row at that moment.
        return row->mapTo(UiProbe::window(), row->rect().center());
    }

    static bool walletOpened()
    {
        // Searches the whole stack, so it finds the wallet under a screen pushed over it.
        const auto screens = meStack()->viewControllers();
        for (ViewController *screen : screens) {
            if (screen->objectName() == QLatin1String("MyWalletViewController"))
                return true;
        }
        return false;
    }

    // Unlocks the me tab with the stored pattern.
    static bool unlockWithThePattern()
    {
        HZNGestureViewController *lock = unlockOnTop();
        if (!lock)
            return false;
        // Draws the pattern that storePattern saved; waitForStack(1) then needs the unlock screen
        // popped back to the bare tab.
        draw(lock->lockView(), strokeOf(QStringLiteral("1235")));
        return UiProbe::waitForStack(meStack(), 1) && meStack()->topViewController() == meTab();
    }

    // A pattern in force with its five tries, as the settings leave it.
    static void storePattern()
    {
        // Saves the pattern under the final-save key and sets five tries left, which
        // lockNotKnownCoversTheTab later checks are untouched.
        QVERIFY(GestureStore::save(QStringLiteral("1235"), HZNCircleViewConst::gestureFinalSaveKey()));
        UserDataHelp::setSecurityGesture(5);
    }

    void sendToBackgroundAndBack()
    {
        // Hidden then Active is a full trip to the background, which emits willEnterForeground
        // once (see foregroundSignalOnlyAfterBackground).
        m_lifecycle.applicationStateChanged(Qt::ApplicationHidden);
        m_lifecycle.applicationStateChanged(Qt::ApplicationActive);
    }

    PersonalInfoViewController *openProfile(bool subMerchant = false)
    {
        openMeTab(subMerchant);
        // A click on the header background pushes the profile as the second screen.
        QTest::mouseClick(meTab()->meHeaderView()->bgView(), Qt::LeftButton);
        if (!UiProbe::waitForStack(meStack(), 2))
            return nullptr;
        // Gives nullptr if the push timed out or another kind of screen came on top.
        return qobject_cast<PersonalInfoViewController *>(meStack()->topViewController());
    }

    // Section 1 of the profile, row by row.
    static QStringList profileRows(PersonalInfoViewController *profile)
    {
        TableView *table = profile->findChild<TableView *>();
        QStringList titles;
        // Titles are read from the drawn cells, not from the model.
        for (int row = 0; row < table->numberOfRows(1); ++row)
            titles << rowTitle(table->cellForRow(1, row));
        return titles;
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        // Installs the member presenter and lifecycle app-wide for the whole run.
        StatusPresenter::install(&m_presenter);
        AppLifecycle::install(&m_lifecycle);
        // A unique phone keeps this run's gesture items apart from other runs on the same
        // keychain.
        m_phone = uniquePhone();
        // The screens of other modules that the me tab opens.
        CommonHelp::replaceScreen(CommonHelp::kClassNames, QStringLiteral("BorrowViewController"),
                                  [] { return new StandIn(QStringLiteral("BorrowViewController")); });
        CommonHelp::replaceScreen(QStringLiteral("Borrow"), QStringLiteral("myWallteVC"),
                                   [] { return new StandIn(QStringLiteral("MyWalletViewController")); });
        // The other tabs stand in quietly, so every request seen here is the me tab's.
        CommonHelp::replaceScreen(QStringLiteral("Home"), QStringLiteral("homeVC"),
                                   [] { return new StandIn(QStringLiteral("HomeViewController")); });
        CommonHelp::replaceScreen(CommonHelp::kClassNames, QStringLiteral("ProductViewController"),
                                  [] { return new StandIn(QStringLiteral("ProductViewController")); });
        CommonHelp::replaceScreen(CommonHelp::kClassNames, QStringLiteral("InfoCenterEditViewController"),
                                  [] { return new StandIn(QStringLiteral("InfoCenterEditViewController")); });
    }

    void cleanupTestCase()
    {
        // Signs the run's phone in again so clearGestures removes this run's items. The lifecycle
        // is then uninstalled before the member is destroyed.
        signInPhone(m_phone);
        clearGestures();
        AppLifecycle::install(nullptr);
    }

    void init()
    {
        // Clearing the request log makes every request count in a slot its own. Emptying
        // MoreServices stops entries added by one slot from showing in the next.
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        MoreServices::clear();
        signInPhone(m_phone);
        clearGestures();
    }

    void cleanup()
    {
        // Dismisses any alert a slot left behind and waits for overlays to go, so the next slot
        // starts on a bare window.
        if (auto *alert = UiProbe::visibleAlert())
            alert->dismiss();
        UiProbe::waitForNoOverlay();
        // Resets the offline probe that signOutAlwaysEndsTheSession replaces.
        JYWNetworkingHelp::setOfflineProbeForTesting({});
    }

    // -- the app-lifecycle signal ------------------------------------------

    void foregroundSignalOnlyAfterBackground_data()
    {
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<int>("returns");
        // Only a pass through Hidden or Suspended counts as leaving; Inactive alone gives no
        // signal.
        QTest::newRow("focus lost and back") << QList<int>{Qt::ApplicationInactive, Qt::ApplicationActive} << 0;
        QTest::newRow("hidden and back") << QList<int>{Qt::ApplicationHidden, Qt::ApplicationActive} << 1;
        QTest::newRow("suspended, inactive, back")
            << QList<int>{Qt::ApplicationSuspended, Qt::ApplicationInactive, Qt::ApplicationActive} << 1;
        // Two trips away give 2; the trailing extra Active adds nothing.
        QTest::newRow("twice away") << QList<int>{Qt::ApplicationHidden, Qt::ApplicationActive, Qt::ApplicationHidden,
                                                  Qt::ApplicationActive, Qt::ApplicationActive}
                                    << 2;
    }

    void foregroundSignalOnlyAfterBackground()
    {
        QFETCH(QList<int>, states);
        QFETCH(int, returns);
        // A fresh lifecycle rather than the installed one, so no app screen reacts to these
        // states.
        AppLifecycle lifecycle;
        QSignalSpy spy(&lifecycle, &AppLifecycle::willEnterForeground);
        for (int state : states)
            lifecycle.applicationStateChanged(Qt::ApplicationState(state));
        QCOMPARE(spy.size(), returns);
    }

    // -- me tab ---------------------------------------------------------------

    void meTabRowsAndHeader_data()
    {
        QTest::addColumn<bool>("subMerchant");
        QTest::newRow("merchant") << false;
        QTest::newRow("sub-merchant") << true;
    }

    void meTabRowsAndHeader()
    {
        QFETCH(bool, subMerchant);
        openMeTab(subMerchant);
        MeViewController *me = meTab();
        QCOMPARE(me->title(), QStringLiteral("我"));
        // The same rows for both kinds of merchant.
        QCOMPARE(titlesOf(me->items1()), QStringList({QStringLiteral("我的账单"), QStringLiteral("我的钱包")}));
        QCOMPARE(titlesOf(me->items2()), QStringList({QStringLiteral("设置")}));
        QCOMPARE(titlesOf(me->items3()), QStringList({QStringLiteral("更多服务")}));
        TableView *table = me->findChild<TableView *>();
        QCOMPARE(table->numberOfSections(), 3);
        // Section 0, row 1 of the drawn table is the wallet, matching items1.
        QCOMPARE(rowTitle(table->cellForRow(0, 1)), QStringLiteral("我的钱包"));
        QCOMPARE(table->cellForRow(0, 0)->height(), 50);
        QCOMPARE(me->meHeaderView()->lbl_Name()->text(), QStringLiteral("澄禾体验店"));
        // Plain text, so markup in a merchant name is shown as typed rather than rendered.
        QCOMPARE(me->meHeaderView()->lbl_Name()->textFormat(), Qt::PlainText);
        QVERIFY(!me->meHeaderView()->headerImageView()->pixmap().isNull());
        QCOMPARE(me->meHeaderView()->height(), 180);
        // No request of its own.
        QCOMPARE(m_sandbox->requests().size(), 0);
    }

    // The "分享" item opens the invitation panel over the tab, with the me
    // tab's channels (no Sina Weibo) and the invitation's texts.
    void shareItemOpensThePanelWithTheTabsChannels()
    {
        RecordingSharePanel panel;
        // The recording panel replaces the real one only for the click; it is uninstalled before
        // the checks.
        SharePanel::install(&panel);
        openMeTab();
        auto *item = qobject_cast<NoHighlitedButton *>(meTab()->rightBarButtonItem());
        QVERIFY(item);
        QCOMPARE(item->objectName(), QStringLiteral("shareItem"));
        QTest::mouseClick(item, Qt::LeftButton);
        SharePanel::install(nullptr);
        QCOMPARE(panel.presented.size(), 1);
        // The panel must be presented over the me tab itself, not over the window.
        QCOMPARE(panel.presented.first().over.data(), meTab());
        QCOMPARE(panel.presented.first().request.platforms, InviteShare::meTabPlatforms());
        QVERIFY(!panel.presented.first().request.platforms.contains(SharePlatform::Sina));
    }

    void headerFollowsTheCacheAtEveryAppearance()
    {
        openMeTab();
        // The name is shown as plain text, whatever the server sent.
        QJsonObject info = UserDataHelp::getMerchantInfo();
        info.insert(QStringLiteral("name"), QStringLiteral("<b>新店名</b>"));
        // Changes only the cached info; no request is made.
        UserDataHelp::setValue(QStringLiteral("merchantInfo"), info);
        tabs()->setSelectedIndex(0);
        // Leaving and coming back to the me tab (index 3 here) makes the header read the cache
        // again.
        tabs()->setSelectedIndex(3);
        // The tags come back verbatim, confirming plain text with no rendering.
        QTRY_COMPARE(meTab()->meHeaderView()->lbl_Name()->text(), QStringLiteral("<b>新店名</b>"));
    }

    void rowsOpenTheirScreens_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("opened");
        QTest::newRow("bills") << 0 << 0 << QStringLiteral("BorrowViewController");
        QTest::newRow("wallet") << 0 << 1 << QStringLiteral("MyWalletViewController");
        QTest::newRow("more services") << 2 << 0 << QStringLiteral("MoreServicesViewController");
    }

    void rowsOpenTheirScreens()
    {
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(QString, opened);
        openMeTab();
        TableView *table = meTab()->findChild<TableView *>();
        QTest::mouseClick(table->cellForRow(section, row), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        QCOMPARE(meStack()->topViewController()->objectName(), opened);
    }

    // The settings screen belongs to another module; until it registers, the
    // row opens nothing and nothing breaks.
    void settingsRowWithoutItsScreenOpensNothing()
    {
        // The manual clock lets the screen delays be run out at once instead of waited for.
        ManualClockScope clock;
        if (CommonHelp::isScreenRegistered(QStringLiteral("Me"), QStringLiteral("settingVC")))
            QSKIP("the settings screen is registered in this build");
        openMeTab();
        TableView *table = meTab()->findChild<TableView *>();
        // ignoreMessage also fails the slot if this warning is never printed.
        QTest::ignoreMessage(QtWarningMsg, "no screen registered as Me/settingVC");
        QTest::mouseClick(table->cellForRow(1, 0), Qt::LeftButton);
        runOutScreenDelays(clock);
        // Only the me tab remains on the stack.
        QCOMPARE(meStack()->viewControllers().size(), 1);
    }

    // -- the unlock on the me tab -----------------------------------------------

    void noPatternNoUnlock()
    {
        ManualClockScope clock;
        openMeTab();
        // With nothing stored, neither the first open nor a return pushes anything.
        QCOMPARE(meStack()->viewControllers().size(), 1);
        sendToBackgroundAndBack();
        runOutScreenDelays(clock);
        QVERIFY(lockSettled(meStack()));
        QCOMPARE(meStack()->viewControllers().size(), 1);
    }

    void unlockOnFirstLoadAndBackGoesHome()
    {
        // withPattern stores the pattern before the tab is built, so the tab pushes an unlock
        // screen on its first load.
        openMeTab(false, true);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        auto *lock = qobject_cast<HZNGestureViewController *>(meStack()->topViewController());
        QVERIFY(lock);
        QCOMPARE(lock->type(), int(HZNGestureViewController::TypeUnlock));

        // Back: the home tab; the lock stays on the me tab for the next visit.
        QWidget *back = lock->leftBarButtonItem();
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        // Back selects the first tab instead of popping the lock.
        QTRY_COMPARE(tabs()->selectedIndex(), 0);
        QCOMPARE(meStack()->topViewController(), lock);
        tabs()->setSelectedIndex(3);
        QCOMPARE(meStack()->topViewController(), lock);

        // The right pattern uncovers the tab.
        QTRY_VERIFY(lock->lockView()->isVisible());
        draw(lock->lockView(), strokeOf(QStringLiteral("1235")));
        QVERIFY(UiProbe::waitForStack(meStack(), 1));
        QCOMPARE(meStack()->topViewController(), meTab());
    }

    void foregroundReturnPushesOneUnlockWhicheverTabShows()
    {
        ManualClockScope clock;
        openMeTab();
        QCOMPARE(meStack()->viewControllers().size(), 1);
        // The pattern is stored after the tab opened, so only the return can bring the lock.
        storePattern();
        // The home tab is in front, yet the unlock still goes onto the me stack.
        tabs()->setSelectedIndex(0);

        sendToBackgroundAndBack();
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        QCOMPARE(tabs()->selectedIndex(), 0);
        QCOMPARE(unlockScreens(meStack()), 1);

        // A second return without unlocking does not stack another.
        sendToBackgroundAndBack();
        runOutScreenDelays(clock);
        QCOMPARE(meStack()->viewControllers().size(), 2);
        QCOMPARE(unlockScreens(meStack()), 1);
    }

    void foregroundReturnAfterTheTabWentAwayIsHarmless()
    {
        ManualClockScope clock;
        openMeTab();
        storePattern();
        // Signing out replaces the tab bar; the old me tab is gone.
        CommonHelp::loginOut();
        QTRY_VERIFY(!tabs());
        // Restores the phone the pattern is stored under, so the return would find the pattern if
        // any tab were left to ask.
        UserDataHelp::setValue(QStringLiteral("userPhone"), m_phone);
        sendToBackgroundAndBack();
        // Runs out every screen delay so a late push would already have happened.
        runOutScreenDelays(clock);
        QVERIFY(!tabs());
    }

    // The tab asks the keychain whether a lock is set (on a return to the
    // foreground, and on a tap on the header); a sign-out may replace the tab
    // bar before the keychain answers. Nothing opens then, on no screen.
    void tabGoneWhileTheKeychainAnswers_data()
    {
        QTest::addColumn<bool>("headerTap");
        QTest::newRow("return to the foreground") << false;
        QTest::newRow("tap on the header") << true;
    }

    void tabGoneWhileTheKeychainAnswers()
    {
        QFETCH(bool, headerTap);
        KeychainDouble keychain;
        openMeTab();
        // Lets the tab's own requests settle before the keychain is watched.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        storePattern();
        QPointer<MeViewController> tab = meTab();
        bool asked = false;
        // The hold is switched on from within the read of the gesture key, so that read is left
        // unanswered.
        keychain.onStart = [&](Keychain::Operation operation, const QString &service) {
            if (operation == Keychain::Operation::Read && service == HZNCircleViewConst::gestureFinalSaveKey()) {
                asked = true;
                keychain.hold = true;
            }
        };
        if (headerTap) {
            // With setEnterGesture(true), the header tap goes through the keychain check named in
            // the comment above.
            tab->meHeaderView()->setEnterGesture(true);
            QTest::mouseClick(tab->meHeaderView()->bgView(), Qt::LeftButton);
        } else {
            sendToBackgroundAndBack();
        }
        QTRY_VERIFY(asked);
        CommonHelp::loginOut();
        // The QPointer clears once the sign-out has destroyed the old tab.
        QTRY_VERIFY(!tab);
        keychain.hold = false;
        // Answers the held read only after the tab it was for is gone.
        keychain.releaseHeld();
        bool settled = false;
        // A zero-timeout timer fires after events already queued, so the released answer is
        // handled before the checks.
        QTimer::singleShot(0, [&settled] { settled = true; });
        QTRY_VERIFY(settled);
        QVERIFY(!tabs());
        // No unlock or profile screen may have been opened anywhere in the window.
        QVERIFY(UiProbe::window()->findChildren<HZNGestureViewController *>().isEmpty());
        QVERIFY(UiProbe::window()->findChildren<PersonalInfoViewController *>().isEmpty());
    }

    // A pattern is set and the keychain cannot tell (it refuses the read, no
    // keychain answers, or it answers late, behind its unlock prompt) as the
    // tab first opens or as the app comes back: the unlock screen covers the
    // tab at once, and a tap on 我的钱包 opens nothing. A read that failed
    // says so, with 重试 and 忘记手势?; a late one shows no grid and says it
    // waits. No try is lost. Once the keychain answers the grid shows, the
    // pattern unlocks and the wallet opens.

    void lockNotKnownCoversTheTab_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("onReturn");
        // Three faults at two moments give six rows; the fault travels as an int.
        for (const auto &[name, fault] : {std::pair{"refused", Fault::Refused}, std::pair{"unavailable", Fault::Unavailable},
                                          std::pair{"slow", Fault::Slow}}) {
            QTest::addRow("%s, as the tab first opens", name) << int(fault) << false;
            QTest::addRow("%s, on a return to the foreground", name) << int(fault) << true;
        }
    }

    void lockNotKnownCoversTheTab()
    {
        QFETCH(int, fault);
        QFETCH(bool, onReturn);
        const auto keychain = Fault(fault);
        ManualClockScope clock;
        KeychainDouble double_;
        // The wallet point is measured first, on an unlocked tab, because the tab later opens
        // covered.
        const QPoint wallet = walletRowInTheWindow();
        QVERIFY(!wallet.isNull());
        // Slow holds the read. The other faults fail it, with Failed when refused and Unavailable
        // when no keychain answers.
        const auto failReads = [&] {
            if (keychain == Fault::Slow)
                double_.hold = true;
            else
                double_.readsFail = keychain == Fault::Refused ? Keychain::Status::Failed : Keychain::Status::Unavailable;
        };
        if (onReturn) {
            openMeTab(false, true);
            // On a return the first open must unlock normally; the faults start only before the
            // trip to the background.
            QVERIFY(unlockWithThePattern());
            failReads();
            sendToBackgroundAndBack();
        } else {
            // As the tab first opens, the faults are set before the root is built.
            openMeTab(false, true, failReads);
        }

        HZNGestureViewController *lock = unlockOnTop();
        QVERIFY(lock);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        // Taps where the wallet row lies under the unlock screen; the tap must not reach the row.
        UserMoves::tapAt(UiProbe::window(), wallet);
        QCoreApplication::processEvents();
        QVERIFY(!walletOpened());
        QCOMPARE(meStack()->topViewController(), lock);
        // The grid stays hidden while the read has no answer.
        QVERIFY(!lock->lockView()->isVisible());
        // The forget button shows for every fault.
        QVERIFY(lock->findChild<QPushButton *>(QStringLiteral("btn_ForgetGestures"))->isVisible());
        if (keychain == Fault::Slow) {
            QCOMPARE(lock->lockRead(), HZNGestureViewController::LockRead::Reading);
            // After waitingNoticeMs of a held read the message becomes the waiting notice; the
            // manual clock gets there without waiting.
            clock.advance(HZNCircleView::waitingNoticeMs);
            QCOMPARE(lock->msgLabel()->text(), HZNGestureViewController::waitingForKeychainMessage());
            QVERIFY(!lock->retryButton()->isVisible());
        } else {
            QTRY_COMPARE(lock->lockRead(), HZNGestureViewController::LockRead::Failed);
            QCOMPARE(lock->msgLabel()->text(), QStringLiteral("未能读取安全手势，请重试"));
            QVERIFY(lock->retryButton()->isVisible());
            // Coming back to the tab reads again, and still cannot.
            tabs()->setSelectedIndex(0);
            tabs()->setSelectedIndex(3);
            QTRY_COMPARE(lock->lockRead(), HZNGestureViewController::LockRead::Failed);
            QVERIFY(!lock->lockView()->isVisible());
        }
        UserMoves::tapAt(UiProbe::window(), wallet);
        QCoreApplication::processEvents();
        QVERIFY(!walletOpened());
        // Still the five tries storePattern set: a failed or pending read costs no try.
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 5);

        // The keychain answers.
        double_.readsFail.reset();
        double_.hold = false;
        // A held read is released; a failed one is asked again through the retry button.
        if (keychain == Fault::Slow)
            double_.releaseHeld();
        else
            UserMoves::tap(lock->retryButton());
        QTRY_COMPARE(lock->lockRead(), HZNGestureViewController::LockRead::Ready);
        QVERIFY(lock->lockView()->isVisible());
        QVERIFY(!lock->retryButton()->isVisible());
        QVERIFY(!walletOpened());
        // Once the read has answered, the stored pattern unlocks as usual.
        QVERIFY(unlockWithThePattern());
        UserMoves::tapAt(UiProbe::window(), wallet);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        QVERIFY(walletOpened());
    }

    // While the pattern cannot be read the way out stays, and the lockout
    // holds: with no tries left the tab stays covered, and once the keychain
    // can be read again the lockout signs the merchant out. 忘记手势? signs
    // out whether or not the pattern could be read.
    void lockoutAndWayOutHoldWhileNotKnown_data()
    {
        QTest::addColumn<bool>("forgotten");
        QTest::newRow("no tries left") << false;
        QTest::newRow("忘记手势?") << true;
    }

    void lockoutAndWayOutHoldWhileNotKnown()
    {
        QFETCH(bool, forgotten);
        KeychainDouble double_;
        openMeTab(false, true, [&] {
            // Zero tries left for the lockout row, five for the forgotten row; both are set with
            // the failing reads before the tab opens.
            UserDataHelp::setSecurityGesture(forgotten ? 5 : 0);
            double_.readsFail = Keychain::Status::Failed;
        });
        HZNGestureViewController *lock = unlockOnTop();
        QVERIFY(lock);
        QTRY_COMPARE(lock->lockRead(), HZNGestureViewController::LockRead::Failed);
        // While the read fails, the lockout neither signs out nor alerts.
        QVERIFY(UserDataHelp::isLogin());
        QVERIFY(!UiProbe::visibleAlert());
        if (forgotten) {
            UserMoves::tap(lock->findChild<QPushButton *>(QStringLiteral("btn_ForgetGestures")));
            QTRY_COMPARE(UiProbe::alertMessage(), QStringLiteral("忘记安全手势，请重新登录"));
            QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
        } else {
            // Reads work again, so the retry finds no tries left, signs out and raises the alert.
            double_.readsFail.reset();
            UserMoves::tap(lock->retryButton());
            QTRY_COMPARE(UiProbe::alertTitle(), QStringLiteral("手势已失效"));
            QVERIFY(!UserDataHelp::isLogin());
            QVERIFY(!lock->lockView()->isVisible());
            QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
        }
        // Confirming the alert replaces the tab bar.
        QTRY_VERIFY(!tabs());
        QVERIFY(!UserDataHelp::isLogin());
    }

    // A lasting notice up on a screen of the tab (a money request whose
    // answer was lost) when the app comes back: the unlock screen covers it,
    // and any notice raised or changed meanwhile; the unlock screen's own
    // alert shows. The right pattern brings the notices back, with what they
    // say by then; a merchant who gives up never sees them.
    void unlockScreenCoversTheNotices_data()
    {
        QTest::addColumn<bool>("givesUp");
        QTest::newRow("unlocked") << false;
        QTest::newRow("gave up") << true;
    }

    void unlockScreenCoversTheNotices()
    {
        QFETCH(bool, givesUp);
        openMeTab(false, true);
        QVERIFY(unlockWithThePattern());
        UserMoves::tap(meTab()->findChild<TableView *>()->cellForRow(0, 1));
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        ViewController *wallet = meStack()->topViewController();
        QCOMPARE(wallet->objectName(), QStringLiteral("MyWalletViewController"));
        // Shown means visible, fully opaque and taking mouse clicks. Hidden means opacity 0 with
        // clicks passed through, whatever isVisible says.
        const auto shown = [](AlertController *notice) {
            return notice && notice->isVisible() && SheetHost::opacity(notice) == 1.0
                   && !notice->testAttribute(Qt::WA_TransparentForMouseEvents);
        };
        const auto hidden = [](AlertController *notice) {
            return notice && SheetHost::opacity(notice) == 0.0 && notice->testAttribute(Qt::WA_TransparentForMouseEvents);
        };
        // Raised on the wallet screen with code 9101 as a lasting notice; showing 9101 again later
        // replaces its text instead of adding a notice.
        OutcomeNotice::show(9101, wallet, QStringLiteral("提现结果未能确认，正在重新读取余额…不要重复提交"), true);
        QPointer<AlertController> withdrawal = UiProbe::visibleAlert();
        QVERIFY(withdrawal);
        QTRY_VERIFY(shown(withdrawal));

        sendToBackgroundAndBack();
        // Three screens: the tab, the wallet and the unlock screen.
        QVERIFY(UiProbe::waitForStack(meStack(), 3));
        HZNGestureViewController *lock = unlockOnTop();
        QVERIFY(lock);
        QVERIFY(hidden(withdrawal));
        // What the read again finds, and a second notice, come while it covers.
        OutcomeNotice::show(9101, wallet, QStringLiteral("余额 12,888.00 元，请核对后再操作"), false);
        // A different code raises a second, separate notice.
        OutcomeNotice::show(9102, wallet, QStringLiteral("充值结果未能确认…不要重复提交"), true);
        QPointer<AlertController> topUp = AlertController::visibleAlert();
        QVERIFY(topUp && topUp != withdrawal);
        QVERIFY(hidden(withdrawal));
        QVERIFY(hidden(topUp));
        QTRY_COMPARE(lock->lockRead(), HZNGestureViewController::LockRead::Ready);

        // The unlock screen's own question shows over it.
        UserMoves::tap(lock->findChild<QPushButton *>(QStringLiteral("btn_ForgetGestures")));
        QPointer<AlertController> forget = AlertController::visibleAlert();
        QVERIFY(forget && forget->message() == QStringLiteral("忘记安全手势，请重新登录"));
        QTRY_VERIFY(shown(forget));
        if (givesUp) {
            QVERIFY(forget->triggerAction(QStringLiteral("重新登录")));
            QTRY_VERIFY(!tabs());
            // Both notices are destroyed with the signed-out tab bar, so the merchant never sees
            // them.
            QTRY_VERIFY(!withdrawal && !topUp);
            return;
        }
        // Cancelling leaves the lock in place and the notices hidden.
        QVERIFY(forget->triggerAction(QStringLiteral("取消")));
        QVERIFY(hidden(withdrawal));
        QVERIFY(unlockOnTop());

        draw(lock->lockView(), strokeOf(QStringLiteral("1235")));
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        // Both notices come back, the first with the text given while it was covered.
        QTRY_VERIFY(shown(withdrawal) && shown(topUp));
        QCOMPARE(withdrawal->message(), QStringLiteral("余额 12,888.00 元，请核对后再操作"));
        QVERIFY(withdrawal->triggerAction(QStringLiteral("知道了")));
        QVERIFY(topUp->triggerAction(QStringLiteral("知道了")));
    }

    // An unlock waiting on the me tab while another tab is in front hides
    // nothing of that tab: a lasting notice raised there shows and is read
    // at once; it goes under the unlock screen only while that screen is in
    // sight, and comes back with the right pattern.
    void unlockWaitingOnAnotherTabHidesNothingThere()
    {
        openMeTab(false, true);
        QVERIFY(unlockWithThePattern());
        tabs()->setSelectedIndex(0);
        sendToBackgroundAndBack();
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        HZNGestureViewController *lock = unlockOnTop();
        QVERIFY(lock);
        // The unlock waits on the me stack while the home tab stays in front, and the lock screen
        // stays out of sight.
        QCOMPARE(tabs()->selectedIndex(), 0);
        QVERIFY(!lock->isVisible());

        // The home tab is the first controller of the tab bar.
        auto *home = qobject_cast<NavigationController *>(tabs()->viewControllers().constFirst());
        QVERIFY(home && home->topViewController());
        const auto shown = [](AlertController *notice) {
            return notice && notice->isVisible() && SheetHost::opacity(notice) == 1.0
                   && !notice->testAttribute(Qt::WA_TransparentForMouseEvents);
        };
        const auto hidden = [](AlertController *notice) {
            return notice && SheetHost::opacity(notice) == 0.0 && notice->testAttribute(Qt::WA_TransparentForMouseEvents);
        };
        // A lasting notice raised on the home tab's top screen shows at once, since no unlock is
        // in sight there.
        OutcomeNotice::show(9201, home->topViewController(), QStringLiteral("充值结果未能确认…不要重复提交"), true);
        QPointer<AlertController> notice = UiProbe::visibleAlert();
        QVERIFY(notice);
        QTRY_VERIFY(shown(notice));

        // The notice is hidden only while the unlock screen is in sight.
        tabs()->setSelectedIndex(3);
        QTRY_VERIFY(lock->isVisible());
        QVERIFY(hidden(notice));
        // Away again: the notice comes back; and once more under the lock.
        tabs()->setSelectedIndex(0);
        QTRY_VERIFY(shown(notice));
        tabs()->setSelectedIndex(3);
        QTRY_VERIFY(hidden(notice));

        QTRY_COMPARE(lock->lockRead(), HZNGestureViewController::LockRead::Ready);
        draw(lock->lockView(), strokeOf(QStringLiteral("1235")));
        QVERIFY(UiProbe::waitForStack(meStack(), 1));
        QTRY_VERIFY(shown(notice));
        QVERIFY(notice->triggerAction(QStringLiteral("知道了")));
    }

    // The window minimised while another window has the focus: the platform
    // reports no new application state, and the return asks for the pattern
    // all the same; so does a window minimised and restored while the app
    // stays active. Focus lost and back, with the window never minimised,
    // asks nothing.
    void minimisedWindowReturnAsksForThePattern_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<bool>("asks");
        // minimise and restore act on the real window; the other moves go to the lifecycle
        // directly.
        QTest::newRow("focus lost, minimised, restored, focus back")
            << QStringList{QStringLiteral("inactive"), QStringLiteral("minimise"), QStringLiteral("restore"),
                           QStringLiteral("active")}
            << true;
        QTest::newRow("minimised and restored while active")
            << QStringList{QStringLiteral("active"), QStringLiteral("minimise"), QStringLiteral("restore")} << true;
        QTest::newRow("focus lost and back")
            << QStringList{QStringLiteral("inactive"), QStringLiteral("active")} << false;
    }

    void minimisedWindowReturnAsksForThePattern()
    {
        QFETCH(QStringList, moves);
        QFETCH(bool, asks);
        openMeTab(false, true);
        QVERIFY(unlockWithThePattern());
        QSignalSpy returns(&m_lifecycle, &AppLifecycle::willEnterForeground);
        Window *window = UiProbe::window();
        // Restores the window and the active state when the slot ends, whether or not a check
        // failed, so later slots get a normal window.
        const auto restore = qScopeGuard([window, this] {
            window->showNormal();
            m_lifecycle.applicationStateChanged(Qt::ApplicationActive);
        });
        for (const QString &move : moves) {
            if (move == QLatin1String("inactive"))
                m_lifecycle.applicationStateChanged(Qt::ApplicationInactive);
            else if (move == QLatin1String("active"))
                m_lifecycle.applicationStateChanged(Qt::ApplicationActive);
            else if (move == QLatin1String("minimise"))
                window->showMinimized();
            else
                window->showNormal();
            // Lets the window's state change reach the app before the next move.
            QCoreApplication::processEvents();
        }
        // A return is counted only when the window was minimised, even though the application
        // state never left Active or Inactive.
        QCOMPARE(returns.size(), asks ? 1 : 0);
        if (asks) {
            QVERIFY(UiProbe::waitForStack(meStack(), 2));
            QVERIFY(unlockOnTop());
        } else {
            QVERIFY(lockSettled(meStack()));
            QCOMPARE(meStack()->viewControllers().size(), 1);
        }
    }

    // -- "更多服务" -------------------------------------------------------------

    void moreServicesEmptyShowsTheEmptyState()
    {
        openMeTab();
        // Pushes the list directly; init has cleared every entry.
        meStack()->pushViewController(CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Me"),
                                                                                    QStringLiteral("moreServicesVC")),
                                      false);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        auto *more = qobject_cast<MoreServicesViewController *>(meStack()->topViewController());
        QVERIFY(more);
        QCOMPARE(more->title(), QStringLiteral("更多服务"));
        QVERIFY(more->noView());
        QTRY_VERIFY(more->noView()->isVisible());
        QCOMPARE(more->noView()->lbl_Title()->text(), QStringLiteral("暂无更多服务"));
    }

    void moreServicesListsTheModulesEntries()
    {
        CommonHelp::replaceScreen(QStringLiteral("Credit"), QStringLiteral("scanVC"),
                                   [] { return new StandIn(QStringLiteral("ScanViewController")); });
        CommonHelp::replaceScreen(CommonHelp::kClassNames, QStringLiteral("PointsViewController"),
                                  [] { return new StandIn(QStringLiteral("PointsViewController")); });
        // An entry's screen is got ready when the list opens (the scanner's
        // camera engine starts), once per opening.
        auto prepared = std::make_shared<int>(0);
        MoreServices::addEntry({QStringLiteral("扫一扫"), QStringLiteral("bill"), QStringLiteral("Credit"),
                                QStringLiteral("scanVC"), [prepared] { ++*prepared; }});
        MoreServices::addEntry(
            {QStringLiteral("积分商城"), QString(), CommonHelp::kClassNames, QStringLiteral("PointsViewController")});
        // Registering again does not show the row twice.
        MoreServices::addEntry({QStringLiteral("扫一扫"), QStringLiteral("bill"), QStringLiteral("Credit"),
                                QStringLiteral("scanVC"), [prepared] { ++*prepared; }});
        openMeTab();
        TableView *table = meTab()->findChild<TableView *>();
        // Opening the me tab prepares nothing. Opening the list prepares once, since the repeated
        // entry adds no second call.
        QCOMPARE(*prepared, 0);
        QTest::mouseClick(table->cellForRow(2, 0), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        auto *more = qobject_cast<MoreServicesViewController *>(meStack()->topViewController());
        QVERIFY(more);
        QCOMPARE(*prepared, 1);
        QVERIFY(!more->noView());
        TableView *list = more->findChild<TableView *>();
        // Two rows, not three, despite three addEntry calls.
        QCOMPARE(list->numberOfRows(0), 2);
        QCOMPARE(rowTitle(list->cellForRow(0, 0)), QStringLiteral("扫一扫"));
        QCOMPARE(rowTitle(list->cellForRow(0, 1)), QStringLiteral("积分商城"));
        QTest::mouseClick(list->cellForRow(0, 1), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(meStack(), 3));
        QCOMPARE(meStack()->topViewController()->objectName(), QStringLiteral("PointsViewController"));
    }

    // -- the profile ------------------------------------------------------------

    void profileRowsPerMerchantType_data()
    {
        QTest::addColumn<bool>("subMerchant");
        QTest::addColumn<QStringList>("rows");
        // A sub-merchant's profile lacks the 现金密码 row, so the gesture row moves up one.
        QTest::newRow("merchant") << false
                                  << QStringList{QStringLiteral("昵称"), QStringLiteral("手机号码"),
                                                 QStringLiteral("修改登录密码"), QStringLiteral("现金密码"),
                                                 QStringLiteral("安全手势")};
        QTest::newRow("sub-merchant") << true
                                      << QStringList{QStringLiteral("昵称"), QStringLiteral("手机号码"),
                                                     QStringLiteral("修改登录密码"), QStringLiteral("安全手势")};
    }

    void profileRowsPerMerchantType()
    {
        QFETCH(bool, subMerchant);
        QFETCH(QStringList, rows);
        PersonalInfoViewController *profile = openProfile(subMerchant);
        QVERIFY(profile);
        QCOMPARE(profile->title(), QStringLiteral("商家资料"));
        QCOMPARE(profileRows(profile), rows);
        QCOMPARE(profile->lbl_NickName()->text(), QStringLiteral("澄禾体验店"));
        // The phone shows its first three and last four digits with four stars between.
        QCOMPARE(profile->lbl_Phone()->text(), QStringLiteral("138****8000"));
        QCOMPARE(profile->btn_LoginOut()->text(), QStringLiteral("退出登录"));

        // The last row is the gesture lock for both.
        TableView *table = profile->findChild<TableView *>();
        QTest::mouseClick(table->cellForRow(1, int(rows.size()) - 1), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(meStack(), 3));
        QCOMPARE(QByteArray(meStack()->topViewController()->metaObject()->className()),
                 QByteArray("SecurityGesturesViewController"));
        // Neither the profile nor the gesture screen sends a request.
        QCOMPARE(m_sandbox->requests().size(), 0);
    }

    void cashPasswordRowAsksTheServerFirst()
    {
        PersonalInfoViewController *profile = openProfile();
        QVERIFY(profile);
        TableView *table = profile->findChild<TableView *>();
        // Row 3 of section 1 is 现金密码 for a merchant.
        QTest::mouseClick(table->cellForRow(1, 3), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(meStack(), 3));
        QCOMPARE(QByteArray(meStack()->topViewController()->metaObject()->className()),
                 QByteArray("UpdatePaymentPasswordListViewController"));
        // Exactly one checkPayword request is sent on the way to that screen.
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/checkPayword")).size(), 1);
    }

    void nameEditorChecksAndSends()
    {
        PersonalInfoViewController *profile = openProfile();
        QVERIFY(profile);
        TableView *table = profile->findChild<TableView *>();
        QTest::mouseClick(table->cellForRow(1, 0), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(meStack(), 3));
        auto *editor = qobject_cast<PersonalInputViewController *>(meStack()->topViewController());
        QVERIFY(editor);
        QCOMPARE(editor->title(), QStringLiteral("昵称"));
        QCOMPARE(editor->lbl_Name()->text(), QStringLiteral("昵称"));
        QCOMPARE(editor->txt_Value()->text(), QStringLiteral("澄禾体验店"));
        QCOMPARE(editor->txt_Value()->placeholderText(), QStringLiteral("请输入昵称"));
        QVERIFY(editor->btn_Submit()->isEnabled());

        // Clearing disables the button and the return key then does nothing.
        editor->txt_Value()->setFocus();
        editor->txt_Value()->selectAll();
        QTest::keyClick(editor->txt_Value(), Qt::Key_Backspace);
        QVERIFY(!editor->btn_Submit()->isEnabled());
        // Return with an empty field must send nothing.
        QTest::keyClick(editor->txt_Value(), Qt::Key_Return);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_sandbox->requests().size(), 0);

        // Twenty characters at most: typing stops there, deleting works.
        typeText(editor->txt_Value(), QStringLiteral("一二三四五六七八九十一二三四五六七八九十多"));
        // Twenty-one characters typed; the field keeps the first 20.
        QCOMPARE(editor->txt_Value()->text().size(), 20);
        QTest::keyClick(editor->txt_Value(), Qt::Key_Backspace);
        QCOMPARE(editor->txt_Value()->text().size(), 19);
        typeText(editor->txt_Value(), QStringLiteral("店"));
        // The character typed after one delete fills the freed place.
        QCOMPARE(editor->txt_Value()->text(), QStringLiteral("一二三四五六七八九十一二三四五六七八九店"));

        QTest::keyClick(editor->txt_Value(), Qt::Key_Return);
        // On success the editor pops back to the profile.
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        const auto edits = m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("merchant/editMerchantName"));
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits.first().json.value(QStringLiteral("merchantName")).toString(),
                 QStringLiteral("一二三四五六七八九十一二三四五六七八九店"));
        QCOMPARE(edits.first().json.value(QStringLiteral("token")).toString(), QStringLiteral("sandbox-token-10086"));
        // A successful edit is followed by one refresh of the merchant info.
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("merchant/getMerchantInfo")).size(), 1);
        QVERIFY(UiProbe::overlayTexts().contains(QStringLiteral("修改成功！")));
        QCOMPARE(meStack()->topViewController(), profile);
    }

    void nameEditorFailureStaysWithTheText()
    {
        // A non-zero status with des: the editor shows des as the notice and keeps the typed text.
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("merchant/editMerchantName"),
                               SandboxOverride::json({{QStringLiteral("status"), 100500},
                                                      {QStringLiteral("des"), QStringLiteral("名称已被使用")}}));
        PersonalInfoViewController *profile = openProfile();
        QVERIFY(profile);
        TableView *table = profile->findChild<TableView *>();
        QTest::mouseClick(table->cellForRow(1, 0), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(meStack(), 3));
        auto *editor = qobject_cast<PersonalInputViewController *>(meStack()->topViewController());
        QTest::mouseClick(editor->btn_Submit(), Qt::LeftButton);
        QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("名称已被使用")));
        QCOMPARE(meStack()->topViewController(), editor);
        QCOMPARE(editor->txt_Value()->text(), QStringLiteral("澄禾体验店"));
        // A failed edit triggers no refresh.
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("merchant/getMerchantInfo")).size(), 0);
    }

    void emailEditorChecksTheAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("sent");
        // The rows expect a dot after the @ and two to four letters after the last dot.
        QTest::newRow("two letters") << QStringLiteral("shop@mail.cn") << true;
        QTest::newRow("four letters") << QStringLiteral("a.b_c%d+e-f@sub.mail.info") << true;
        QTest::newRow("no dot after @") << QStringLiteral("shop@mail") << false;
        QTest::newRow("one letter") << QStringLiteral("shop@mail.c") << false;
        QTest::newRow("five letters") << QStringLiteral("shop@mail.comcn") << false;
    }

    void emailEditorChecksTheAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, sent);
        openMeTab();
        auto *editor = qobject_cast<PersonalInputViewController *>(
            CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Me"), QStringLiteral("personalInputVC")));
        QVERIFY(editor);
        editor->setName(QStringLiteral("邮箱"));
        meStack()->pushViewController(editor, false);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        // With the label 邮箱 and an empty field, submit is disabled. Any text enables it, and the
        // format is checked only on submit.
        QVERIFY(!editor->btn_Submit()->isEnabled());
        editor->txt_Value()->setFocus();
        QTest::keyClicks(editor->txt_Value(), address);
        QVERIFY(editor->btn_Submit()->isEnabled());
        QTest::mouseClick(editor->btn_Submit(), Qt::LeftButton);
        const auto requests = [this] {
            return m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("user/editEmail"));
        };
        if (sent) {
            // A valid address pops back to the me tab.
            QVERIFY(UiProbe::waitForStack(meStack(), 1));
            QCOMPARE(requests().size(), 1);
            QCOMPARE(requests().first().json.value(QStringLiteral("email")).toString(), address);
        } else {
            QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("邮箱格式不正确！")));
            QCOMPARE(m_sandbox->requests().size(), 0);
            QCOMPARE(meStack()->topViewController(), editor);
        }
    }

    void pictureUploadSendsTheLowQualityJpegThenRefreshes()
    {
        PersonalInfoViewController *profile = openProfile();
        QVERIFY(profile);
        // The refresh after the upload answers with a new name, so the label proves the refresh
        // reached the screen.
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("merchant/getMerchantInfo"),
                               SandboxOverride::json({{QStringLiteral("status"), 0},
                                                      {QStringLiteral("merchantInfo"),
                                                       QJsonObject{{QStringLiteral("name"), QStringLiteral("换了头像的店")},
                                                                   {QStringLiteral("icon"), QString()},
                                                                   {QStringLiteral("phone"), merchantPhone()}}}}));
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(QColor(200, 120, 40));
        PickedMediaInfo info;
        info.sourceType = MediaAccess::SourceType::Camera;
        info.originalImage = photo;
        // Calls the picker's completion as if a camera photo came back; the picker argument is
        // nullptr.
        profile->imagePickerControllerDidFinishPickingMediaWithInfo(nullptr, info);

        QTRY_COMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("merchant/getMerchantInfo")).size(), 1);
        const auto uploads = m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("merchant/uploadIcon"));
        QCOMPARE(uploads.size(), 1);
        // The upload carries ImageExtension::getBase64 of the photo, along with the merchant's id.
        QCOMPARE(uploads.first().json.value(QStringLiteral("image")).toString(), ImageExtension::getBase64(photo));
        QCOMPARE(uploads.first().json.value(QStringLiteral("merchantId")).toInteger(), 10086);
        QTRY_COMPARE(profile->lbl_NickName()->text(), QStringLiteral("换了头像的店"));
        QVERIFY(UiProbe::overlayTexts().contains(QStringLiteral("修改成功！")));
    }

    void pictureUploadRefusedChangesNothing()
    {
        PersonalInfoViewController *profile = openProfile();
        QVERIFY(profile);
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("merchant/uploadIcon"),
                               SandboxOverride::json({{QStringLiteral("status"), 100500},
                                                      {QStringLiteral("des"), QStringLiteral("图片太大")}}));
        QImage photo(10, 10, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        // Uploads directly, skipping the picker.
        profile->uploadWithImage(photo);
        QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("图片太大")));
        QVERIFY(!UiProbe::overlayTexts().contains(QStringLiteral("修改成功！")));
        // A refused upload triggers no refresh.
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("merchant/getMerchantInfo")).size(), 0);
    }

    void avatarRowOpensThePhotoSheet()
    {
        PersonalInfoViewController *profile = openProfile();
        QVERIFY(profile);
        TableView *table = profile->findChild<TableView *>();
        // Section 0, row 0 is the picture row.
        QTest::mouseClick(table->cellForRow(0, 0), Qt::LeftButton);
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertActionTitles(),
                 QStringList({QStringLiteral("拍照"), QStringLiteral("从相册中选择"), QStringLiteral("取消")}));
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("取消")));
        QTRY_VERIFY(!UiProbe::visibleAlert());
    }

    // Sign-out ends the session on the device whatever the server says.
    void signOutAlwaysEndsTheSession_data()
    {
        QTest::addColumn<int>("answer");
        // Row values: 0 is a server success, 1 an error status, 2 no network (offline probe on and
        // the request dropped).
        QTest::newRow("success") << 0;
        QTest::newRow("error status") << 1;
        QTest::newRow("no network") << 2;
    }

    void signOutAlwaysEndsTheSession()
    {
        QFETCH(int, answer);
        PersonalInfoViewController *profile = openProfile();
        QVERIFY(profile);
        if (answer == 1) {
            m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/logout"),
                                   SandboxOverride::json({{QStringLiteral("status"), 100500},
                                                          {QStringLiteral("des"), QStringLiteral("退出失败")}}));
        } else if (answer == 2) {
            JYWNetworkingHelp::setOfflineProbeForTesting([] { return true; });
            m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/logout"), SandboxOverride::drop());
        }
        QTest::mouseClick(profile->btn_LoginOut(), Qt::LeftButton);
        // The session ends on the device in every case.
        QTRY_VERIFY(!UserDataHelp::isLogin());
        // The network layer may try a dropped request once more by itself.
        QVERIFY(!m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/logout")).isEmpty());
        QTRY_VERIFY(!tabs());
        // After sign-out the root is a navigation stack with the login screen on top.
        auto *stack = qobject_cast<NavigationStack *>(Window::keyWindow()->rootViewController());
        QVERIFY(stack);
        QCOMPARE(QByteArray(stack->topViewController()->metaObject()->className()), QByteArray("LoginViewController"));
    }
};

// Generates main() for this class; the .moc include supplies the Q_OBJECT code declared in this
// .cpp file.
APP_TEST_MAIN(TestMe)
#include "tst_me.moc"
