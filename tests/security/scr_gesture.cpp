/*
 * Takes pictures of the gesture-lock screens with the merchant's picture served by the sandbox.
 * All tests except the last use the real keychain; the last one uses a KeychainDouble whose reads
 * fail. init gives every test the same setup: the run's phone signed in, both gesture items
 * removed, the try count set to 5, and a new stack whose only screen is a home screen, so each
 * pushed screen settles at depth 2. Patterns are saved with GestureStore before a screen opens,
 * and the screen reads them itself. cleanupTestCase signs the phone in again and removes its
 * items, so the shared keyring keeps nothing from this run.
 */
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "net/UserDataHelp.h"
#include "security/GestureTestHelp.h"
#include "security/HZNCircleViewConst.h"
#include "security/HZNGestureAvatar.h"
#include "security/HZNGestureSwitch.h"
#include "security/HZNGestureVertifyViewController.h"
#include "security/HZNGestureViewController.h"
#include "security/HZNLockLabel.h"
#include "security/KeychainDouble.h"
#include "security/SecurityGesturesViewController.h"
#include "security/SecurityScreens.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/NavigationStack.h"
#include "ui/Window.h"

#include <QBuffer>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace GestureTestHelp;
using TestKit::render;

// Pictures of the gesture-lock screens: set (first drawing in the preview,
// second under way), unlock with the merchant's picture and a wrong drawing,
// verify, and the settings with the switch off and on; the unlock screen and
// the settings when the keychain refuses to read the pattern.
class GestureScreens : public QObject
{
    Q_OBJECT

    SandboxFixture sandbox;
    // Chosen once per run, so every test files its gesture items under the same phone.
    QString m_phone;
    NavigationController *m_nav = nullptr;

    // The depth counts the home screen; the limit is three seconds.
    bool settle(int depth) { return UiProbe::waitForStack(m_nav, depth, 3000); }

    // Builds a 120×120 PNG in memory with two filled ellipses on a plain background. The sandbox
    // serves it as the merchant's picture, so the unlock and verify screens load a real image and
    // not their placeholder.
    static QByteArray avatarPng()
    {
        QImage image(120, 120, QImage::Format_ARGB32);
        image.fill(QColor(0xff, 0xc8, 0x7a));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x8a, 0x5a, 0x2b));
        painter.drawEllipse(QRectF(38, 22, 44, 44));
        painter.drawEllipse(QRectF(18, 74, 84, 70));
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

private slots:
    void initTestCase()
    {
        registerSecurityScreens();
        m_phone = uniquePhone();
        // init points merchantImage at this path, so each screen fetches the picture from the
        // sandbox.
        sandbox->setOverride(QStringLiteral("public"), QStringLiteral("avatar/merchant.png"),
                             SandboxOverride::text(avatarPng(), "image/png"));
    }

    void init()
    {
        TestKit::signIn({.id = 1001, .name = QStringLiteral("澄禾便利店"), .devicePhone = m_phone});
        UserDataHelp::setValue(QStringLiteral("merchantImage"),
                               QJsonValue(sandbox->publicUrl() + QStringLiteral("avatar/merchant.png")));
        // Both gesture items are removed under the phone just signed in, so a pattern saved by an
        // earlier test cannot appear on this screen.
        clearGestures();
        // Five tries; after one wrong drawing in unlock, the label reports 4 left.
        UserDataHelp::setSecurityGestureCount(5);
        auto *home = new ViewController;
        home->setTitle(QStringLiteral("我"));
        m_nav = new NavigationController(home);
        UiProbe::showRoot(m_nav);
    }

    void cleanupTestCase()
    {
        signInPhone(m_phone);
        clearGestures();
    }

    void set()
    {
        auto *set = new HZNGestureViewController;
        set->setType(HZNGestureViewController::TypeSet);
        m_nav->pushViewController(set, false);
        QVERIFY(settle(2));
        // The first drawing passes, and the screen asks for the same pattern a second time.
        draw(set->lockView(), strokeOf(QStringLiteral("14789")));
        QCOMPARE(set->msgLabel()->text(), QStringLiteral("再次绘制解锁图案"));
        // The stroke is held down: it goes through 2, 3 and 6 and is dragged to a free point, so
        // the picture shows a drawing in progress. The release below finishes it at that same
        // point.
        press(set->lockView(), {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("@200,280")});
        render(QStringLiteral("gesture-set"));
        release(set->lockView(), {QStringLiteral("@200,280")});
        // Waits for the keychain to answer before the next drawing, so the two drawings cannot
        // overlap.
        QVERIFY(waitForKeychain(set->lockView()));
        // A second drawing that differs offers "重设".
        draw(set->lockView(), strokeOf(QStringLiteral("1235")));
        QCOMPARE(set->msgLabel()->text(), QStringLiteral("与上次绘制不一致，请重新绘制"));
        render(QStringLiteral("gesture-set-reset"));
        QWidget *reset = set->rightBarButtonItem();
        QVERIFY(reset);
        // The x coordinate of the reset button's right edge in the window; the gap to the window's
        // right edge must equal the stack's right-item margin.
        const int right = reset->mapTo(UiProbe::window(), QPoint(reset->width(), 0)).x();
        QCOMPARE(UiProbe::window()->width() - right, NavigationStack::kRightItemMargin);
    }

    void unlock()
    {
        // The final key holds the pattern that the unlock screen compares a drawing with.
        QVERIFY(GestureStore::save(QStringLiteral("1235"), HZNCircleViewConst::gestureFinalSaveKey()));
        auto *unlock = new HZNGestureViewController;
        unlock->setType(HZNGestureViewController::TypeUnlock);
        m_nav->pushViewController(unlock, false);
        QVERIFY(settle(2));
        auto *avatar = unlock->findChild<HZNGestureAvatar *>(QStringLiteral("headerImageView"));
        QVERIFY(avatar);
        // The picture loads from the sandbox asynchronously, so the shot waits until the
        // placeholder is replaced.
        QTRY_VERIFY_WITH_TIMEOUT(!avatar->showsPlaceholder(), 5000);
        render(QStringLiteral("gesture-unlock"));

        draw(unlock->lockView(), strokeOf(QStringLiteral("9874")));
        QCOMPARE(unlock->msgLabel()->text(), QStringLiteral("手势错误，还可输入4次"));
        // Waits for the shake to finish, so the picture shows the label at rest.
        QTRY_VERIFY(!unlock->msgLabel()->isShaking());
        render(QStringLiteral("gesture-unlock-wrong"));
    }

    void verify()
    {
        QVERIFY(GestureStore::save(QStringLiteral("1235"), HZNCircleViewConst::gestureFinalSaveKey()));
        auto *verify = new HZNGestureVertifyViewController;
        verify->setIsValidatePassword(true);
        m_nav->pushViewController(verify, false);
        QVERIFY(settle(2));
        auto *avatar = verify->findChild<HZNGestureAvatar *>(QStringLiteral("headerImageView"));
        QVERIFY(avatar);
        QTRY_VERIFY_WITH_TIMEOUT(!avatar->showsPlaceholder(), 5000);
        render(QStringLiteral("gesture-verify"));
    }

    void settings_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }

    void settings()
    {
        QFETCH(bool, on);
        // The "off" row saves nothing, so the removal in init leaves no lock behind.
        if (on)
            QVERIFY(GestureStore::save(QStringLiteral("1235"),
                                                    HZNCircleViewConst::gestureFinalSaveKey()));
        // Built from the storyboard name as the app opens it; the result is null if that name
        // gives some other kind of screen.
        auto *screen = qobject_cast<SecurityGesturesViewController *>(CommonHelp::viewControllerWithStoryboardName(
            QStringLiteral("Installment"), QStringLiteral("securityGesturesVC")));
        QVERIFY(screen);
        m_nav->pushViewController(screen, false);
        QVERIFY(settle(2));
        // The switch takes taps once the keychain has said whether a lock is set.
        QTRY_VERIFY(screen->gestureSwitch() && screen->gestureSwitch()->isEnabled());
        QCOMPARE(screen->gestureSwitch()->isChecked(), on);
        render(on ? QStringLiteral("gesture-settings-on") : QStringLiteral("gesture-settings-off"));
    }

    void unread()
    {
        // The double replaces the keychain for this test only. Its destructor restores the real
        // backend when the test returns.
        KeychainDouble keychain;
        // The item exists under the final key and this phone, but every read fails with Failed.
        // The screens therefore see a refused read, not a missing lock.
        keychain.items.insert(qMakePair(HZNCircleViewConst::gestureFinalSaveKey(), m_phone), QStringLiteral("1235"));
        keychain.readsFail = Keychain::Status::Failed;
        auto *unlock = new HZNGestureViewController;
        unlock->setType(HZNGestureViewController::TypeUnlock);
        m_nav->pushViewController(unlock, false);
        QVERIFY(settle(2));
        QTRY_COMPARE(unlock->lockRead(), HZNGestureViewController::LockRead::Failed);
        QVERIFY(unlock->retryButton()->isVisible());
        render(QStringLiteral("gesture-unlock-unread"));
        // The unlock screen is removed, so the settings screen is pushed onto the home screen
        // alone.
        m_nav->popViewControllerAnimated(false);

        auto *settings = new SecurityGesturesViewController;
        m_nav->pushViewController(settings, false);
        QVERIFY(settle(2));
        // The settings screen cannot tell whether a lock is set, so it offers a retry button and
        // keeps the switch disabled.
        QTRY_VERIFY(settings->findChild<QPushButton *>(QStringLiteral("btn_Retry")));
        QVERIFY(!settings->gestureSwitch()->isEnabled());
        render(QStringLiteral("gesture-settings-unread"));
    }
};

APP_TEST_MAIN(GestureScreens)
#include "scr_gesture.moc"
