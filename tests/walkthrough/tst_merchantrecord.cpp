#include "ScreensKit.h"
#include "support/FastAnimations.h"
#include "support/TestMain.h"

#include "app/AppScreenNames.h"
#include "app/TabBarController.h"
#include "merchant/home/HomeViewController.h"
#include "net/UserDataHelp.h"
#include "platform/AppLifecycle.h"
#include "security/GestureTestHelp.h"
#include "security/HZNGestureViewController.h"
#include "platform/SettingsStore.h"
#include "support/KeychainWait.h"
#include "rewards/RewardsScreens.h"
#include "rewards/mall/GoodsModel.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/ScoreHeaderView.h"
#include "rewards/mall/ScoreViewController.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "ui/BaseButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

// The merchant record read exactly: a record whose points, name or phone
// cannot be read (wrong types, nulls, absurd numbers) shows them as unknown
// ("--") on the home tab, the mall and 我的积分, never as 0 or a blank, and
// nothing is exchanged on points that could not be read; a name or phone
// that was read before stays; a later good record replaces what could not
// be read. Through the sign-in screen, the home tab, the mall, the points
// records and the prize details, against the sandbox.
class TestMerchantRecord : public QObject
{
    Q_OBJECT

    FastAnimations m_fastAnimations;
    SandboxFixture m_sandbox;
    AppLifecycle m_lifecycle;
    // The gesture lock's keychain items are filed under the kept phone: one
    // of this run only (a mobile number the sign-in takes), so suites that
    // share the keyring never meet.
    const QString m_lockPhone = u"139"_s + GestureTestHelp::uniquePhone().right(8);

    static QString unknown() { return u"--"_s; }
    static QString goodName() { return u"澄禾体验店"_s; }
    static QString goodPhone() { return u"138****8000"_s; }

    // The sandbox merchant's record with the given fields replaced, and
    // those named in `without` left out.
    static QJsonObject record(const QJsonObject &changes, const QStringList &without = {})
    {
        QJsonObject info{{u"id"_s, 10086},      {u"name"_s, goodName()}, {u"icon"_s, u""_s},
                         {u"phone"_s, u"13800138000"_s}, {u"money"_s, 1288800}, {u"msgCount"_s, 0},
                         {u"points"_s, 1280},   {u"isSubMerchant"_s, false}};
        for (auto it = changes.begin(); it != changes.end(); ++it)
            info.insert(it.key(), it.value());
        for (const QString &key : without)
            info.remove(key);
        return info;
    }

    // Both servers answer the merchant record with `info`.
    void answerRecord(const QJsonObject &info)
    {
        const QJsonObject answer{{u"status"_s, 0}, {u"merchantInfo"_s, info}};
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getMerchantInfo"_s, SandboxOverride::json(answer));
        m_sandbox->setOverride(u"app"_s, u"merchant/getMerchantInfo"_s, SandboxOverride::json(answer));
    }

    // Signs in on the sign-in screen with `phone` (the sandbox merchant's
    // unless given); the sign-in answer carries `info`.
    bool signInWith(const QJsonObject &info, const QString &phone = u"13800138000"_s)
    {
        m_sandbox->setOverride(u"merchant"_s, u"account/login"_s,
                               SandboxOverride::json({{u"status"_s, 0},
                                                      {u"merchantId"_s, 10086},
                                                      {u"token"_s, TestKit::tokenOf(10086)},
                                                      {u"version"_s, 1},
                                                      {u"merchantInfo"_s, info}}));
        UiProbe::showRoot(CommonHelp::showCurrentController());
        ViewController *signIn = UiProbe::topViewController();
        if (!signIn || QByteArray(signIn->metaObject()->className()) != "LoginViewController")
            return false;
        auto *phoneField = signIn->findChild<QLineEdit *>(u"txt_Telephone"_s);
        phoneField->clear();
        UserMoves::type(phoneField, phone);
        UserMoves::type(signIn->findChild<QLineEdit *>(u"txt_Password"_s), u"abc12345"_s);
        UserMoves::tap(signIn->findChild<QAbstractButton *>(u"btn_Login"_s));
        return QTest::qWaitFor([] { return qobject_cast<TabBarController *>(Window::keyWindow()->rootViewController()); },
                               5000)
            && UserMoves::waitForNetworkQuiet();
    }

    // The home tab's shop name and phone once its read of the record is in.
    static QStringList homeShows(HomeViewController *home)
    {
        if (!home || !UserMoves::waitForNetworkQuiet())
            return {u"no home tab"_s};
        return {home->lbl_UserName()->text(), home->lbl_Phone()->text()};
    }

    static HomeViewController *homeTab()
    {
        auto *tabs = qobject_cast<TabBarController *>(Window::keyWindow()->rootViewController());
        auto *stack = tabs ? qobject_cast<NavigationController *>(tabs->viewControllers().constFirst()) : nullptr;
        return stack ? qobject_cast<HomeViewController *>(stack->topViewController()) : nullptr;
    }

    // The points on the mall, on 我的积分 opened from it, on the mall again
    // (read again on the way back), and whether a prize of 100 points can
    // be exchanged.
    struct Points
    {
        QString mall;
        QString records;
        QString mallAgain;
        bool exchangeable = false;
    };
    Points pointsShown()
    {
        Points shown;
        auto *mall = ScreensKit::open<IntegralViewController>(RewardsScreens::kIntegralStoryboard,
                                                              RewardsScreens::kIntegralViewController);
        if (!mall)
            return shown;
        shown.mall = mall->lbl_IntegralValue()->text();
        NavigationStack *stack = mall->navigationController();
        const int depth = int(stack->viewControllers().size());
        auto *records = ScreensKit::push<ScoreViewController>(
            stack, CommonHelp::viewControllerWithClassName(RewardsScreens::kScoreViewController));
        if (!records || !UserMoves::waitForNetworkQuiet())
            return shown;
        shown.records = records->headerView()->lbl_score()->text();
        stack->popViewControllerAnimated(false);
        if (!UserMoves::settle(stack, depth) || !UserMoves::waitForNetworkQuiet())
            return shown;
        shown.mallAgain = mall->lbl_IntegralValue()->text();
        GoodsModel cup;
        cup.goodsId = 1;
        cup.name = u"杯子"_s;
        cup.accessGoodsType = GoodsModel::kExchange;
        cup.markType = GoodsModel::kRunning;
        cup.points = 100;
        cup.count = 5;
        auto *details = ScreensKit::open<PrizeDetailsViewController>(
            RewardsScreens::kIntegralStoryboard, RewardsScreens::kPrizeVC,
            [&cup](PrizeDetailsViewController *d) { d->setGoodsModel(cup); });
        shown.exchangeable = details && details->btn_Confirm()->isEnabled();
        return shown;
    }

    static TabBarController *tabs() { return qobject_cast<TabBarController *>(Window::keyWindow()->rootViewController()); }

    static NavigationController *meStack()
    {
        return tabs() ? qobject_cast<NavigationController *>(tabs()->viewControllers().constLast()) : nullptr;
    }

    // The 我 tab's stack, with the unlock screen on top once the keychain has
    // answered (it covers the tab until then): null when it is not.
    static HZNGestureViewController *unlockOnTheMeTab()
    {
        NavigationController *me = meStack();
        if (!me || !QTest::qWaitFor([me] { return me->viewControllers().size() == 2; }, 5000)
            || !GestureTestHelp::lockSettled(me))
            return nullptr;
        auto *lock = qobject_cast<HZNGestureViewController *>(me->topViewController());
        return lock && lock->type() == HZNGestureViewController::TypeUnlock ? lock : nullptr;
    }

    // The 我 tab opened: its unlock screen asks for the pattern, and the
    // pattern uncovers the tab.
    static bool meTabAsksAndUnlocks()
    {
        tabs()->setSelectedIndex(int(tabs()->viewControllers().size()) - 1);
        HZNGestureViewController *lock = unlockOnTheMeTab();
        if (!lock || lock->lockRead() != HZNGestureViewController::LockRead::Ready)
            return false;
        GestureTestHelp::draw(lock->lockView(), GestureTestHelp::strokeOf(u"1235"_s));
        return UiProbe::waitForStack(meStack(), 1);
    }

    static QString fullWidth(const QString &digits)
    {
        QString wide;
        for (const QChar c : digits)
            wide += c.isDigit() ? QChar(0xFF10 + c.digitValue()) : c;
        return wide;
    }

private slots:
    void initTestCase()
    {
        ScreensKit::setUpAppNewerThanTheStore();
        AppLifecycle::install(&m_lifecycle);
    }

    void cleanupTestCase()
    {
        GestureTestHelp::signInPhone(m_lockPhone);
        GestureTestHelp::clearGestures();
        AppLifecycle::install(nullptr);
    }

    void init() { ScreensKit::startSignedOut(m_sandbox); }

    void cleanup() { QVERIFY(ScreensKit::finish()); }

    void garbledAtSignInThenGood_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("without");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("points");
        const QString points = u"1280"_s;
        const QStringList all;
        QTest::newRow("points \"abc\"") << QJsonObject{{u"points"_s, u"abc"_s}} << all << goodName() << goodPhone()
                                        << unknown();
        QTest::newRow("points null") << QJsonObject{{u"points"_s, QJsonValue::Null}} << all << goodName()
                                     << goodPhone() << unknown();
        QTest::newRow("points -5") << QJsonObject{{u"points"_s, -5}} << all << goodName() << goodPhone() << unknown();
        // Points are whole: a fraction is no count, never rounded to 0.
        QTest::newRow("points 0.4") << QJsonObject{{u"points"_s, 0.4}} << all << goodName() << goodPhone() << unknown();
        QTest::newRow("points \"1280.5\"") << QJsonObject{{u"points"_s, u"1280.5"_s}} << all << goodName()
                                           << goodPhone() << unknown();
        QTest::newRow("points 1e300") << QJsonObject{{u"points"_s, 1e300}} << all << goodName() << goodPhone()
                                      << unknown();
        QTest::newRow("points missing") << QJsonObject{} << QStringList{u"points"_s} << goodName() << goodPhone()
                                        << unknown();
        QTest::newRow("name and phone null")
            << QJsonObject{{u"name"_s, QJsonValue::Null}, {u"phone"_s, QJsonValue::Null}} << all << unknown()
            << unknown() << points;
        QTest::newRow("name and phone numbers")
            << QJsonObject{{u"name"_s, 12345}, {u"phone"_s, 13800138000.0}} << all << unknown() << unknown() << points;
        QTest::newRow("name and phone records")
            << QJsonObject{{u"name"_s, QJsonObject{{u"a"_s, 1}}}, {u"phone"_s, QJsonObject{{u"b"_s, 2}}}} << all
            << unknown() << unknown() << points;
        QTest::newRow("name and phone missing") << QJsonObject{} << QStringList{u"name"_s, u"phone"_s} << unknown()
                                                << unknown() << points;
        QTest::newRow("name and phone blank") << QJsonObject{{u"name"_s, u" "_s}, {u"phone"_s, u""_s}} << all
                                              << unknown() << unknown() << points;
    }
    // Signed in with a garbled record (both servers send it again on the
    // screens' reads): the home tab, the mall and 我的积分 show what could
    // not be read as unknown, and no prize is exchanged on points that were
    // not read. Then both servers send the good record: it replaces it.
    void garbledAtSignInThenGood()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, without);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, points);
        const QJsonObject garbled = record(changes, without);
        answerRecord(garbled);
        QVERIFY(signInWith(garbled));
        QCOMPARE(homeShows(homeTab()), (QStringList{name, phone}));
        const Points shown = pointsShown();
        QCOMPARE((QStringList{shown.mall, shown.records, shown.mallAgain}), (QStringList{points, points, points}));
        QCOMPARE(shown.exchangeable, points != unknown());

        // The good record, read again by the mall (on its way back from
        // 我的积分) and by the home tab.
        answerRecord(record({}));
        QCOMPARE(pointsShown().mallAgain, u"1280"_s);
        const Points good = pointsShown();
        QCOMPARE((QStringList{good.mall, good.records, good.mallAgain}), (QStringList{u"1280"_s, u"1280"_s, u"1280"_s}));
        QVERIFY(good.exchangeable);
        auto *home = ScreensKit::open<HomeViewController>(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC);
        QCOMPARE(homeShows(home), (QStringList{goodName(), goodPhone()}));
    }

    void garbledLaterKeepsTheLastGood_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("without");
        QTest::addColumn<QString>("points");
        QTest::newRow("name and phone null")
            << QJsonObject{{u"name"_s, QJsonValue::Null}, {u"phone"_s, QJsonValue::Null}} << QStringList{} << u"1280"_s;
        QTest::newRow("name a number, phone a record, points \"abc\"")
            << QJsonObject{{u"name"_s, 7}, {u"phone"_s, QJsonObject{}}, {u"points"_s, u"abc"_s}} << QStringList{}
            << unknown();
        // A record that leaves the points out (as the merchant server's
        // does) keeps those read before.
        QTest::newRow("name blank, no phone, no points")
            << QJsonObject{{u"name"_s, u""_s}} << QStringList{u"phone"_s, u"points"_s} << u"1280"_s;
    }
    // Signed in with a good record; later reads garble it: the name and
    // phone read before stay, the points show what the last read said.
    void garbledLaterKeepsTheLastGood()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, without);
        QFETCH(QString, points);
        QVERIFY(signInWith(record({})));
        answerRecord(record(changes, without));
        auto *home = ScreensKit::open<HomeViewController>(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC);
        QCOMPARE(homeShows(home), (QStringList{goodName(), goodPhone()}));
        QVERIFY(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s).size() >= 1);
        const Points shown = pointsShown();
        QCOMPARE(shown.mallAgain, points);
        QCOMPARE(shown.exchangeable, points != unknown());
        // The phone the device keeps for the sign-in form and the gesture lock.
        QCOMPARE(UserDataHelp::getUserPhone(), u"13800138000"_s);
    }

    void garbledRecordLeavesTheLockOn_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<bool>("atSignIn");
        QTest::newRow("id a text, phone a number")
            << QJsonObject{{u"id"_s, u"不是数字"_s}, {u"phone"_s, 123456789.25}} << false;
        QTest::newRow("id and phone null") << QJsonObject{{u"id"_s, QJsonValue::Null}, {u"phone"_s, QJsonValue::Null}}
                                           << false;
        // A garbled status with every field null.
        QTest::newRow("status a text, fields null")
            << QJsonObject{{u"status"_s, u"不是数字"_s}, {u"id"_s, QJsonValue::Null}, {u"name"_s, QJsonValue::Null},
                           {u"phone"_s, QJsonValue::Null}, {u"msgCount"_s, QJsonValue::Null}}
            << false;
        QTest::newRow("the merchant's id, phone a record") << QJsonObject{{u"phone"_s, QJsonObject{}}} << false;
        // Another merchant's record, whole and readable.
        QTest::newRow("another merchant's id and phone")
            << QJsonObject{{u"id"_s, 10087}, {u"phone"_s, u"13900139000"_s}} << false;
        QTest::newRow("at sign-in: phone a number") << QJsonObject{{u"phone"_s, 123456789.25}} << true;
        QTest::newRow("at sign-in: id a text, another phone")
            << QJsonObject{{u"id"_s, u"不是数字"_s}, {u"phone"_s, u"13900139000"_s}} << true;
    }
    // A pattern is set; the home tab reads a garbled record (or the sign-in
    // answer carries one): the 我 tab still asks for the pattern as it
    // loads, and again on every return to the foreground. The lock is filed
    // under the kept phone, which no such record removes or replaces.
    void garbledRecordLeavesTheLockOn()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(bool, atSignIn);
        QJsonObject garbled = record({{u"phone"_s, m_lockPhone}});
        for (auto it = changes.begin(); it != changes.end(); ++it)
            garbled.insert(it.key(), it.value());
        garbled.remove(u"status"_s);
        const QJsonObject answer{{u"status"_s, changes.value(u"status"_s).isUndefined() ? QJsonValue(0)
                                                                                        : changes.value(u"status"_s)},
                                 {u"merchantInfo"_s, garbled}};
        // The pattern, set under the phone this device keeps.
        GestureTestHelp::signInPhone(m_lockPhone);
        QVERIFY(GestureStore::save(u"1235"_s, HZNCircleViewConst::gestureFinalSaveKey()));
        UserDataHelp::setSecurityGesture(5);
        const auto forget = qScopeGuard([] { GestureTestHelp::clearGestures(); });
        if (atSignIn) {
            answerRecord(garbled);
            QVERIFY(signInWith(garbled, m_lockPhone));
        } else {
            answerRecord(record({{u"phone"_s, m_lockPhone}}));
            QVERIFY(signInWith(record({{u"phone"_s, m_lockPhone}}), m_lockPhone));
            // The home tab reads the garbled record as it shows again.
            for (const QString &server : {u"merchant"_s, u"app"_s})
                m_sandbox->setOverride(server, u"merchant/getMerchantInfo"_s, SandboxOverride::json(answer));
            m_sandbox->clearRequests();
            tabs()->setSelectedIndex(1);
            tabs()->setSelectedIndex(0);
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QVERIFY(!m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s).isEmpty());
        }
        QCOMPARE(UserDataHelp::getUserPhone(), m_lockPhone);

        // The 我 tab asks for the pattern as it loads.
        tabs()->setSelectedIndex(int(tabs()->viewControllers().size()) - 1);
        HZNGestureViewController *lock = unlockOnTheMeTab();
        QVERIFY(lock);
        QTRY_VERIFY(lock->lockView()->isVisible());
        GestureTestHelp::draw(lock->lockView(), GestureTestHelp::strokeOf(u"1235"_s));
        auto *me = qobject_cast<NavigationController *>(tabs()->viewControllers().constLast());
        QTRY_COMPARE(me->viewControllers().size(), 1);

        // And again on a return to the foreground.
        m_lifecycle.applicationStateChanged(Qt::ApplicationHidden);
        m_lifecycle.applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(unlockOnTheMeTab());
    }

    // The signed-in merchant's own record (its id) whose phone is masked,
    // has a blank before it, is in full-width digits, is "--" or is another
    // number (changed on the server), in the sign-in answer or in a later
    // read: it is the phone the device keeps for the sign-in form, and the
    // 我 tab still asks for the pattern, which unlocks it. The lock is filed
    // under the phone the merchant signed in with, which no record moves.
    void recordPhoneNeverMovesTheLock_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("atSignIn");
        const QList<std::pair<const char *, QString>> phones{{"masked", u"139****7659"_s},
                                                             {"a blank before it", u" "_s + m_lockPhone},
                                                             {"full-width digits", fullWidth(m_lockPhone)},
                                                             {"\"--\"", u"--"_s},
                                                             {"another number", u"13600136000"_s}};
        for (const auto &[name, phone] : phones) {
            QTest::addRow("%s, at sign-in", name) << phone << true;
            QTest::addRow("%s, read later", name) << phone << false;
        }
    }

    void recordPhoneNeverMovesTheLock()
    {
        QFETCH(QString, phone);
        QFETCH(bool, atSignIn);
        GestureTestHelp::signInPhone(m_lockPhone);
        QVERIFY(GestureStore::save(u"1235"_s, HZNCircleViewConst::gestureFinalSaveKey()));
        UserDataHelp::setSecurityGesture(5);
        const auto forget = qScopeGuard([this] {
            GestureTestHelp::signInPhone(m_lockPhone);
            GestureTestHelp::clearGestures();
        });
        const QJsonObject moved = record({{u"phone"_s, phone}});
        if (atSignIn) {
            answerRecord(moved);
            QVERIFY(signInWith(moved, m_lockPhone));
        } else {
            const QJsonObject good = record({{u"phone"_s, m_lockPhone}});
            answerRecord(good);
            QVERIFY(signInWith(good, m_lockPhone));
            // The home tab reads the record again as it shows again.
            answerRecord(moved);
            m_sandbox->clearRequests();
            tabs()->setSelectedIndex(1);
            tabs()->setSelectedIndex(0);
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QVERIFY(!m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s).isEmpty());
        }
        QCOMPARE(UserDataHelp::getUserPhone(), phone);
        QVERIFY(meTabAsksAndUnlocks());
    }

    // A pattern set before this version: the session kept no sign-in phone
    // of its own, and the lock is filed under the phone kept then. The home
    // tab reads a record whose phone is masked as the app starts: the 我 tab
    // still asks for that pattern, and again after a return to the
    // foreground.
    void patternStoredBeforeTheUpdateKeepsWorking()
    {
        TestKit::signIn({.phone = m_lockPhone});
        UserDataHelp::setValue(u"userPhone"_s, m_lockPhone);
        QVERIFY(!SettingsStore::contains(u"signedInPhone"_s));
        QVERIFY(KeychainWait::store(HZNCircleViewConst::gestureFinalSaveKey(), m_lockPhone, u"1235"_s).ok());
        UserDataHelp::setSecurityGesture(5);
        const auto forget = qScopeGuard([this] {
            GestureTestHelp::signInPhone(m_lockPhone);
            GestureTestHelp::clearGestures();
        });
        answerRecord(record({{u"phone"_s, u"139****7659"_s}}));
        UiProbe::showRoot(CommonHelp::showCurrentController());
        QVERIFY(tabs());
        QTRY_VERIFY(!m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s).isEmpty());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(UserDataHelp::getUserPhone(), u"139****7659"_s);
        QVERIFY(meTabAsksAndUnlocks());
        m_lifecycle.applicationStateChanged(Qt::ApplicationHidden);
        m_lifecycle.applicationStateChanged(Qt::ApplicationActive);
        HZNGestureViewController *lock = unlockOnTheMeTab();
        QVERIFY(lock);
        QCOMPARE(lock->lockRead(), HZNGestureViewController::LockRead::Ready);
    }

    void garbledRecordKeepsTheMessageBadge_data()
    {
        QTest::addColumn<QJsonValue>("msgCount");
        QTest::addColumn<QString>("badge");
        QTest::newRow("null") << QJsonValue() << u"8"_s;
        QTest::newRow("a text") << QJsonValue(u"不是数字"_s) << u"8"_s;
        QTest::newRow("a fraction") << QJsonValue(2.5) << u"8"_s;
        QTest::newRow("a record") << QJsonValue(QJsonObject{{u"x"_s, 1}}) << u"8"_s;
        // A count read: the badge follows it.
        QTest::newRow("3") << QJsonValue(3) << u"3"_s;
        QTest::newRow("0") << QJsonValue(0) << QString();
    }
    // Signed in with eight unread messages; the home tab then reads a record
    // whose count cannot be read: the 消息 badge stays as it was. A count
    // that is read replaces it.
    void garbledRecordKeepsTheMessageBadge()
    {
        QFETCH(QJsonValue, msgCount);
        QVERIFY(signInWith(record({{u"msgCount"_s, 8}})));
        const int messages = 2;
        QCOMPARE(tabs()->tabTitle(messages), u"消息"_s);
        QCOMPARE(tabs()->badgeValue(messages), u"8"_s);
        answerRecord(record({{u"msgCount"_s, msgCount}}));
        m_sandbox->clearRequests();
        tabs()->setSelectedIndex(1);
        tabs()->setSelectedIndex(0);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s).isEmpty());
        QTEST(tabs()->badgeValue(messages), "badge");
    }
};

APP_TEST_MAIN(TestMerchantRecord)
#include "tst_merchantrecord.moc"
