/*
 * Runs each listed keychain call of the gesture and settings screens with its answer held, deletes
 * the navigation stack on the next event-loop turn, then releases the answer and checks what is
 * left. A `Case` names the operation, the service and which matching call to hold. `open` seeds
 * the `KeychainDouble` and pushes the screen, `act` brings the call about, and `check` inspects
 * the keychain, the session and the UI afterwards. `init` builds a fresh stack and session for
 * every row, and `cleanup` deletes whatever stack is still there.
 */
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "net/UserDataHelp.h"
#include "security/GestureTestHelp.h"
#include "security/HZNGestureVertifyViewController.h"
#include "security/HZNGestureViewController.h"
#include "security/HZNLockLabel.h"
#include "security/KeychainDouble.h"
#include "security/SecurityGesturesViewController.h"
#include "security/SecurityScreens.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace GestureTestHelp;

// Every keychain call of the gesture screens answers later, on the event
// loop. Here the screen goes while one call is still unanswered (the stack
// is replaced, as a session-expired answer does): the keychain holds that
// call's answer until the screen is deleted, then gives it. Nothing of the
// gone screen may run then (the address sanitizer build reports any touch),
// and the keychain still does what was asked of it.
class TestKeychainPending : public QObject
{
    Q_OBJECT

    using Operation = Keychain::Operation;

    // One keychain call of one screen, and how to bring it about.
    struct Case {
        // Also the data row's name, so each case appears under it in the test output.
        const char *name;
        // Matched against the operation that `onStart` reports for each keychain call.
        Operation operation;
        // The key the call must be for, `oneKey()` or `finalKey()`, matched against the service
        // that `onStart` reports.
        QString service;
        // Which call of that kind and service (calls made before it pass).
        int nth;
        // The screen, pushed on the stack, with the keychain and tries set up.
        std::function<ViewController *(TestKeychainPending *, KeychainDouble &)> open;
        // What leads to the call once the screen is up (nothing: the screen
        // makes it as it appears).
        std::function<void(ViewController *)> act;
        // What holds after the answer came to no screen.
        std::function<void(TestKeychainPending *, KeychainDouble &)> check;
    };

    // The one device phone used by every session of this run; keychain items are keyed by it
    // through `item()`.
    QString m_phone;
    // Null once the held call's timer has deleted the stack, so the `delete` in `cleanup` then
    // does nothing.
    NavigationController *m_nav = nullptr;
    // Set only by the unlock screen's success block; reset by `init` for every row.
    bool m_unlocked = false;

    static QString oneKey() { return HZNCircleViewConst::gestureOneSaveKey(); }
    static QString finalKey() { return HZNCircleViewConst::gestureFinalSaveKey(); }
    // Key of an item in the double's map: the service with the session phone as account, so an
    // item stored under another phone would not match.
    QPair<QString, QString> item(const QString &key) const { return qMakePair(key, m_phone); }

    // Returns the same pointer, so each `open` lambda can push and hand the screen back in one
    // expression.
    ViewController *push(ViewController *screen)
    {
        m_nav->pushViewController(screen, false);
        return screen;
    }

    // Only the unlock type gets a success block; it records success in `m_unlocked`, which the
    // compared-drawing case expects to stay false.
    ViewController *gesture(int type)
    {
        auto *screen = new HZNGestureViewController;
        screen->setType(type);
        if (type == HZNGestureViewController::TypeUnlock)
            screen->setSuccessOperationBlock([this] { m_unlocked = true; });
        return push(screen);
    }

    // Every case passes `true`, which is the turning-off path that the removal cases rely on.
    ViewController *verify(bool turnsOff)
    {
        auto *screen = new HZNGestureVertifyViewController;
        screen->setIsValidatePassword(turnsOff);
        return push(screen);
    }

    // Anything that is not a gesture screen is taken to be the verify screen.
    static HZNCircleView *grid(ViewController *screen)
    {
        if (auto *gesture = qobject_cast<HZNGestureViewController *>(screen))
            return gesture->lockView();
        return qobject_cast<HZNGestureVertifyViewController *>(screen)->lockView();
    }

    // A drawing on the screen's grid, released; its answer may never come
    // to the screen.
    static std::function<void(ViewController *)> drawing(const QString &pattern)
    {
        // Captures the pattern by value, because the action runs after `drawing` has returned.
        return [pattern](ViewController *screen) { draw(grid(screen), strokeOf(pattern)); };
    }

    QList<Case> cases()
    {
        // Builds a setup step that stores the pattern in force for the session phone and sets the
        // number of tries left.
        const auto patternInForce = [this](const QString &pattern, int tries) {
            return [this, pattern, tries](KeychainDouble &keychain) {
                keychain.items.insert(item(finalKey()), pattern);
                UserDataHelp::setSecurityGestureCount(tries);
            };
        };
        // After the answer has reached no screen, no alert may be up and no success text may be
        // overlaid.
        const auto nothingShown = [](TestKeychainPending *, KeychainDouble &) {
            QVERIFY(!UiProbe::visibleAlert());
            QVERIFY(!UiProbe::overlayTexts().contains(QStringLiteral("绘制设置安全手势成功。")));
        };
        return {
            {"set: the stale first drawing deleted as it appears", Operation::Remove, oneKey(), 1,
             [](TestKeychainPending *t, KeychainDouble &keychain) {
                 // Seeds a stale first drawing, so the screen's removal as it appears has
                 // something to delete.
                 keychain.items.insert(t->item(oneKey()), QStringLiteral("2589"));
                 return t->gesture(HZNGestureViewController::TypeSet);
             },
             {},
             [](TestKeychainPending *t, KeychainDouble &keychain) {
                 QVERIFY(!keychain.items.contains(t->item(oneKey())));
             }},
            {"set: the first drawing looks for an earlier one", Operation::Read, oneKey(), 1,
             [](TestKeychainPending *t, KeychainDouble &) { return t->gesture(HZNGestureViewController::TypeSet); },
             drawing(QStringLiteral("14789")),
             [](TestKeychainPending *t, KeychainDouble &keychain) {
                 QVERIFY(!keychain.items.contains(t->item(oneKey())));
             }},
            {"set: the first drawing stored", Operation::Store, oneKey(), 1,
             [](TestKeychainPending *t, KeychainDouble &) { return t->gesture(HZNGestureViewController::TypeSet); },
             drawing(QStringLiteral("14789")),
             [nothingShown](TestKeychainPending *t, KeychainDouble &keychain) {
                 QCOMPARE(keychain.items.value(t->item(oneKey())), QStringLiteral("14789"));
                 nothingShown(t, keychain);
             }},
            {"set: the pattern stored", Operation::Store, finalKey(), 1,
             [](TestKeychainPending *t, KeychainDouble &keychain) {
                 keychain.items.insert(t->item(oneKey()), QStringLiteral("14789"));
                 // With zero tries set beforehand, the check can see that storing the pattern did
                 // not change the count.
                 UserDataHelp::setSecurityGestureCount(0);
                 auto *set = t->gesture(HZNGestureViewController::TypeSet);
                 // The set screen deletes the stale first drawing as it appears:
                 // put it back once that is done.
                 if (!QTest::qWaitFor([&] { return !keychain.items.contains(t->item(oneKey())); }, 5000))
                     return set;
                 // Restored so that the matching second drawing of the action leads to storing the
                 // pattern under the final key.
                 keychain.items.insert(t->item(oneKey()), QStringLiteral("14789"));
                 return set;
             },
             drawing(QStringLiteral("14789")),
             [nothingShown](TestKeychainPending *t, KeychainDouble &keychain) {
                 QCOMPARE(keychain.items.value(t->item(finalKey())), QStringLiteral("14789"));
                 QCOMPARE(UserDataHelp::getSecurityGestureCount(), 0);
                 nothingShown(t, keychain);
             }},
            {"set: 重设 deletes the first drawing", Operation::Remove, oneKey(), 2,
             [](TestKeychainPending *t, KeychainDouble &) {
                 // The deletion of its appearance passes; the one of 重设 is held.
                 return t->gesture(HZNGestureViewController::TypeSet);
             },
             [](ViewController *set) {
                 // Two different drawings: the first is stored as the first drawing, and the
                 // second is compared against it.
                 draw(grid(set), strokeOf(QStringLiteral("14789")));
                 draw(grid(set), strokeOf(QStringLiteral("1236")));
                 // The reset is clicked only if the right bar button is a `QPushButton`.
                 if (auto *reset = qobject_cast<QPushButton *>(set->rightBarButtonItem()))
                     QTest::mouseClick(reset, Qt::LeftButton);
             },
             [](TestKeychainPending *t, KeychainDouble &keychain) {
                 QVERIFY(!keychain.items.contains(t->item(oneKey())));
             }},
            {"unlock: the lockout checked as it appears", Operation::Read, finalKey(), 1,
             [patternInForce](TestKeychainPending *t, KeychainDouble &keychain) {
                 // Zero tries left, with a pattern stored, is the state that the screen's read on
                 // appearing inspects.
                 patternInForce(QStringLiteral("1235"), 0)(keychain);
                 return t->gesture(HZNGestureViewController::TypeUnlock);
             },
             {},
             [](TestKeychainPending *t, KeychainDouble &keychain) {
                 QVERIFY(!UiProbe::visibleAlert());
                 QVERIFY(UserDataHelp::isLogin());
                 QCOMPARE(keychain.items.value(t->item(finalKey())), QStringLiteral("1235"));
             }},
            // The first read is the screen's own, as it appears.
            {"unlock: a drawing compared", Operation::Read, finalKey(), 2,
             [patternInForce](TestKeychainPending *t, KeychainDouble &keychain) {
                 // Read number 1 is the screen's check on appearing, so this case holds read
                 // number 2, the comparison of the drawing.
                 patternInForce(QStringLiteral("1235"), 5)(keychain);
                 return t->gesture(HZNGestureViewController::TypeUnlock);
             },
             drawing(QStringLiteral("1235")),
             [](TestKeychainPending *t, KeychainDouble &) {
                 QVERIFY(!t->m_unlocked);
                 QCOMPARE(UserDataHelp::getSecurityGestureCount(), 5);
             }},
            {"unlock: the last try locks out", Operation::Remove, finalKey(), 1,
             [patternInForce](TestKeychainPending *t, KeychainDouble &keychain) {
                 // One try left and a wrong drawing: the lockout removes the pattern in force.
                 patternInForce(QStringLiteral("1235"), 1)(keychain);
                 return t->gesture(HZNGestureViewController::TypeUnlock);
             },
             drawing(QStringLiteral("9874")),
             // The lockout is no screen's: the pattern goes and the tries
             // fill up again all the same.
             [](TestKeychainPending *t, KeychainDouble &keychain) {
                 QVERIFY(!keychain.items.contains(t->item(finalKey())));
                 // Retried, because the count fills up only after the released answer has run.
                 QTRY_COMPARE(UserDataHelp::getSecurityGestureCount(), 5);
                 QVERIFY(!UserDataHelp::isLogin());
             }},
            {"verify: the lockout checked as it appears", Operation::Read, finalKey(), 1,
             [patternInForce](TestKeychainPending *t, KeychainDouble &keychain) {
                 patternInForce(QStringLiteral("1235"), 0)(keychain);
                 return t->verify(true);
             },
             {},
             [](TestKeychainPending *, KeychainDouble &) {
                 QVERIFY(!UiProbe::visibleAlert());
                 QVERIFY(UserDataHelp::isLogin());
             }},
            {"verify: a drawing compared", Operation::Read, finalKey(), 1,
             [patternInForce](TestKeychainPending *t, KeychainDouble &keychain) {
                 patternInForce(QStringLiteral("1235"), 5)(keychain);
                 return t->verify(true);
             },
             drawing(QStringLiteral("9874")),
             [](TestKeychainPending *, KeychainDouble &) { QCOMPARE(UserDataHelp::getSecurityGestureCount(), 5); }},
            {"verify: turning off deletes the first drawing", Operation::Remove, oneKey(), 1,
             [patternInForce](TestKeychainPending *t, KeychainDouble &keychain) {
                 // The check looks at the final key, not at the first drawing that is held.
                 patternInForce(QStringLiteral("1235"), 5)(keychain);
                 return t->verify(true);
             },
             drawing(QStringLiteral("1235")),
             [](TestKeychainPending *t, KeychainDouble &keychain) {
                 QVERIFY(!keychain.items.contains(t->item(finalKey())));
             }},
            {"verify: turning off deletes the pattern", Operation::Remove, finalKey(), 1,
             [patternInForce](TestKeychainPending *t, KeychainDouble &keychain) {
                 patternInForce(QStringLiteral("1235"), 5)(keychain);
                 return t->verify(true);
             },
             drawing(QStringLiteral("1235")),
             [](TestKeychainPending *t, KeychainDouble &keychain) {
                 QVERIFY(!keychain.items.contains(t->item(finalKey())));
             }},
            {"settings: the switch reads the lock as it appears", Operation::Read, finalKey(), 1,
             [patternInForce](TestKeychainPending *t, KeychainDouble &keychain) {
                 patternInForce(QStringLiteral("1235"), 5)(keychain);
                 return t->push(new SecurityGesturesViewController);
             },
             {},
             [](TestKeychainPending *, KeychainDouble &) { QVERIFY(!UiProbe::visibleAlert()); }},
        };
    }

private slots:
    void initTestCase()
    {
        // The login screen is replaced by a bare `ViewController`, so a sign-out from the lockout
        // case opens nothing real.
        registerSecurityScreens();
        CommonHelp::replaceScreen(QStringLiteral("LoginOrRegister"), QStringLiteral("loginVC"),
                                  [] { return new ViewController; });
        // Fixed for the whole run, so every row's items share the same account.
        m_phone = uniquePhone();
    }

    void init()
    {
        // Signed in again for every row, because the lockout case ends the session.
        TestKit::signIn({.id = 1001, .name = QStringLiteral("澄禾测试商户"), .devicePhone = m_phone});
        m_unlocked = false;
        m_nav = new NavigationController(new ViewController);
        UiProbe::showRoot(m_nav);
    }

    void cleanup()
    {
        // The screen is cleared before the stack is deleted; `m_nav` may already be null if the
        // held call's timer ran.
        TestKit::clearScreen();
        delete m_nav;
        m_nav = nullptr;
    }

    void screenGoneWhileTheKeychainAnswers_data()
    {
        QTest::addColumn<int>("index");
        // Rows store only an index, because the cases hold lambdas capturing `this` and are
        // rebuilt inside the test.
        const QList<Case> all = cases();
        for (qsizetype i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name) << int(i);
    }

    void screenGoneWhileTheKeychainAnswers()
    {
        QFETCH(int, index);
        // The case is copied out of a temporary list, so it stays valid after `cases()` returns.
        const Case c = cases().at(index);
        KeychainDouble keychain;
        // The call's answer is held from its start; on the next turn of the
        // event loop the stack goes, and then the keychain answers.
        int seen = 0;
        bool started = false;
        bool answered = false;
        keychain.onStart = [&](Operation operation, const QString &service) {
            if (operation != c.operation || service != c.service || ++seen != c.nth)
                return;
            started = true;
            // Set before `onStart` returns, so the answer of this very call is held from its
            // start.
            keychain.hold = true;
            // Deferred to the next turn, so the stack is not deleted while the keychain call that
            // set this off is still running.
            QTimer::singleShot(0, [&] {
                // The stack goes before `hold` is cleared and the answers are released; the other
                // order would deliver the answer to a live screen.
                delete m_nav;
                m_nav = nullptr;
                keychain.hold = false;
                keychain.releaseHeld();
                answered = true;
            });
        };
        QPointer<ViewController> screen = c.open(this, keychain);
        QVERIFY(screen);
        // Cases with no action rely on the screen making its call as it appears.
        if (c.act) {
            QVERIFY(UiProbe::waitForStack(m_nav, 2, 3000));
            c.act(screen);
        }
        // Waits for the whole chain to run: held call, stack deleted, answer released.
        QTRY_VERIFY(answered);
        QVERIFY(started);
        QVERIFY(!screen);
        // Whatever the answers set off has run.
        bool settled = false;
        // This zero timer is queued after the release, so when it fires, work posted before it by
        // the answers has already run.
        QTimer::singleShot(0, [&] { settled = true; });
        QTRY_VERIFY(settled);
        // No answer may still be held, or the check would see a state the screen never finished.
        QCOMPARE(keychain.heldCount(), 0);
        c.check(this, keychain);
    }
};

APP_TEST_MAIN(TestKeychainPending)
#include "tst_keychain_pending.moc"
