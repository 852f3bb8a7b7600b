#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "net/UserDataHelp.h"
#include "platform/SettingsStore.h"
#include "security/GestureTestHelp.h"
#include "security/KeychainDouble.h"
#include "security/HZNCircle.h"
#include "security/HZNCircleInfoView.h"
#include "security/HZNCircleView.h"
#include "security/HZNCircleViewConst.h"
#include "security/HZNGestureSwitch.h"
#include "security/HZNGestureLockout.h"
#include "security/HZNGestureVertifyViewController.h"
#include "security/HZNGestureViewController.h"
#include "security/HZNLockLabel.h"
#include "security/SecurityGesturesViewController.h"
#include "security/SecurityScreens.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace GestureTestHelp;

// The gesture-lock screens in the real window and navigation stack, with the
// real keychain and session store.
class TestGestureScreens : public QObject
{
    Q_OBJECT

private:
    QString m_phone;
    NavigationController *m_nav = nullptr;

    static QString finalGesture()
    {
        return GestureStore::text(HZNCircleViewConst::gestureFinalSaveKey());
    }
    static QString firstGesture()
    {
        return GestureStore::text(HZNCircleViewConst::gestureOneSaveKey());
    }

    template<typename T>
    T *top() const
    {
        return qobject_cast<T *>(m_nav->topViewController());
    }

    // Waits until the stack shows exactly the given number of screens and
    // its push or pop animation has ended.
    bool settle(int depth) { return UiProbe::waitForStack(m_nav, depth, 3000); }

    QWidget *rightItem(ViewController *vc) const { return vc->rightBarButtonItem(); }

    static QString msg(HZNLockLabel *label) { return label->text(); }
    // The exact centre of a widget (QRect::center() rounds down by half a pixel).
    static QPointF centreOf(const QWidget *widget) { return QRectF(widget->geometry()).center(); }
    static QString msgColour(HZNLockLabel *label) { return label->palette().color(QPalette::WindowText).name(); }

    SecurityGesturesViewController *openSettings()
    {
        ViewController *vc = CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Installment"),
                                                                          QStringLiteral("securityGesturesVC"));
        auto *settings = qobject_cast<SecurityGesturesViewController *>(vc);
        if (!settings)
            return nullptr;
        m_nav->pushViewController(settings, true);
        settle(2);
        // The switch takes taps once the keychain has said whether a lock is set.
        if (!QTest::qWaitFor([&] { return settings->gestureSwitch() && settings->gestureSwitch()->isEnabled(); }, 5000))
            return nullptr;
        return settings;
    }

    HZNGestureViewController *pushUnlock(std::function<void()> back = {}, std::function<void()> success = {})
    {
        auto *unlock = new HZNGestureViewController;
        unlock->setType(HZNGestureViewController::TypeUnlock);
        if (back)
            unlock->setClickBackOperationBlock(back);
        if (success)
            unlock->setSuccessOperationBlock(success);
        m_nav->pushViewController(unlock, false);
        return unlock;
    }

    bool signedOutAndLoginShown()
    {
        if (UserDataHelp::isLogin())
            return false;
        auto *root = qobject_cast<NavigationStack *>(UiProbe::window()->rootViewController());
        return root && root->topViewController() && root->topViewController()->objectName() == QLatin1String("loginVC");
    }

    // After a lockout, before the tap: the screen the merchant drew on is
    // still the top of the same stack, which is still the window's root, and
    // the alert is over it.
    bool stillOnTheStackUnderTheAlert(ViewController *screen)
    {
        return screen && UiProbe::window()->rootViewController() == m_nav && m_nav->topViewController() == screen
               && UiProbe::visibleAlert() && !signedOutAndLoginShown();
    }

private slots:
    void initTestCase()
    {
        registerSecurityScreens();
        // The sign-in screen lives in another module; a stand-in shows where
        // sign-out lands.
        CommonHelp::replaceScreen(QStringLiteral("LoginOrRegister"), QStringLiteral("loginVC"), [] {
            auto *vc = new ViewController;
            vc->setObjectName(QStringLiteral("loginVC"));
            return vc;
        });
        m_phone = uniquePhone();
    }

    void init()
    {
        TestKit::signIn({.id = 1001, .name = QStringLiteral("澄禾测试商户"), .devicePhone = m_phone});
        clearGestures();
        UserDataHelp::setSecurityGestureCount(0);
        auto *home = new ViewController;
        home->setObjectName(QStringLiteral("homeVC"));
        m_nav = new NavigationController(home);
        UiProbe::showRoot(m_nav);
    }

    void cleanup()
    {
        TestKit::clearScreen();
        signInPhone(m_phone);
        clearGestures();
    }

    void registered()
    {
        QVERIFY(CommonHelp::isScreenRegistered(QStringLiteral("Installment"), QStringLiteral("securityGesturesVC")));
        std::unique_ptr<ViewController> unlock(
            CommonHelp::viewControllerWithClassName(QStringLiteral("HZNGestureViewController")));
        QVERIFY(qobject_cast<HZNGestureViewController *>(unlock.get()));
    }

    // Turn on: settings, switch, "确定", first and second drawing, with every
    // message on the way, "重设", the preview and the stored items.
    void setFlowThroughTheSettings()
    {
        SecurityGesturesViewController *settings = openSettings();
        QVERIFY(settings);
        QCOMPARE(settings->title(), QStringLiteral("安全手势"));
        QVERIFY(settings->gestureSwitch());
        QVERIFY(!settings->gestureSwitch()->isChecked());
        QCOMPARE(settings->tableView()->numberOfSections(), 1);

        QTest::mouseClick(settings->gestureSwitch(), Qt::LeftButton);
        QCOMPARE(UiProbe::alertTitle(), QString());
        QCOMPARE(UiProbe::alertMessage(), QStringLiteral("只有在进入\"我\"时需要安全手势"));
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{QStringLiteral("确定")});
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("确定")));
        QVERIFY(settle(3));

        auto *set = top<HZNGestureViewController>();
        QVERIFY(set);
        QCOMPARE(set->type(), int(HZNGestureViewController::TypeSet));
        QCOMPARE(set->title(), QStringLiteral("设置安全手势"));
        QCOMPARE(set->lockView()->type(), int(HZNCircleView::TypeSetting));
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("绘制解锁图案"));
        QCOMPARE(msgColour(set->msgLabel()), QStringLiteral("#999999"));
        QVERIFY(!rightItem(set));
        QVERIFY(set->infoView());
        // What the merchant sees: grid, message and preview are on screen.
        QVERIFY(set->lockView()->isVisible());
        QVERIFY(set->msgLabel()->isVisible());
        QVERIFY(set->infoView()->isVisible());
        // Preview above the message, message 30 above the grid.
        QCOMPARE(set->msgLabel()->geometry(), QRect(0, 139, 375, 14));
        QCOMPARE(set->infoView()->size(), QSize(36, 36));
        QCOMPARE(centreOf(set->infoView()).y(), 139.0 - 18 - 10);

        draw(set->lockView(), strokeOf(QStringLiteral("123")));
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("最少连接4个点，请重新输入"));
        QCOMPARE(msgColour(set->msgLabel()), QStringLiteral("#ff8500"));
        QVERIFY(set->msgLabel()->isShaking());
        QVERIFY(firstGesture().isNull());

        draw(set->lockView(), strokeOf(QStringLiteral("1235")));
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("再次绘制解锁图案"));
        QCOMPARE(msgColour(set->msgLabel()), QStringLiteral("#ff8500"));
        QCOMPARE(firstGesture(), QStringLiteral("1235"));
        QString preview;
        for (HZNCircle *c : set->infoView()->circles())
            preview += QString::number(c->state());
        QCOMPARE(preview, QStringLiteral("222020000"));

        draw(set->lockView(), strokeOf(QStringLiteral("1236")));
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("与上次绘制不一致，请重新绘制"));
        QVERIFY(rightItem(set));
        QCOMPARE(rightItem(set)->objectName(), QStringLiteral("resetItem"));
        QCOMPARE(qobject_cast<QPushButton *>(rightItem(set))->text(), QStringLiteral("重设"));
        QVERIFY(rightItem(set)->isVisible());
        QVERIFY(finalGesture().isNull());

        // Too short with a first drawing stored reads as a mismatch.
        draw(set->lockView(), strokeOf(QStringLiteral("12")));
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("与上次绘制不一致，请重新绘制"));

        // "重设": empty item, empty preview, back to a first drawing.
        QTest::mouseClick(qobject_cast<QPushButton *>(rightItem(set)), Qt::LeftButton);
        QCOMPARE(qobject_cast<QPushButton *>(rightItem(set))->text(), QString());
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("绘制解锁图案"));
        QCOMPARE(msgColour(set->msgLabel()), QStringLiteral("#999999"));
        for (HZNCircle *c : set->infoView()->circles())
            QCOMPARE(c->state(), int(HZNCircle::StateNormal));
        QVERIFY(firstGesture().isNull());

        draw(set->lockView(), strokeOf(QStringLiteral("14789")));
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("再次绘制解锁图案"));
        draw(set->lockView(), strokeOf(QStringLiteral("14789")));
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("设置成功"));
        QCOMPARE(finalGesture(), QStringLiteral("14789"));
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 5);
        QVERIFY(UiProbe::overlayTexts().contains(QStringLiteral("绘制设置安全手势成功。")));

        // A second later the set screen pops back to the settings, switch on.
        QCOMPARE(m_nav->topViewController(), set);
        QVERIFY(settle(2));
        QCOMPARE(m_nav->topViewController(), settings);
        QTRY_VERIFY(settings->gestureSwitch() && settings->gestureSwitch()->isChecked());
        QCOMPARE(settings->tableView()->numberOfSections(), 2);
    }

    // Backing out of a half-done set flow leaves the switch off, and the next
    // set screen starts from a first drawing.
    void abandonedSetFlow()
    {
        SecurityGesturesViewController *settings = openSettings();
        QVERIFY(settings);
        QTest::mouseClick(settings->gestureSwitch(), Qt::LeftButton);
        QVERIFY(settings->gestureSwitch()->isChecked());
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("确定")));
        QVERIFY(settle(3));
        auto *set = top<HZNGestureViewController>();
        QVERIFY(set);
        draw(set->lockView(), strokeOf(QStringLiteral("2589")));
        QCOMPARE(firstGesture(), QStringLiteral("2589"));

        auto *back = qobject_cast<QPushButton *>(set->leftBarButtonItem());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(settle(2));
        QVERIFY(!settings->gestureSwitch()->isChecked());
        QCOMPARE(settings->tableView()->numberOfSections(), 1);

        // A new set screen deletes the stale first drawing when it appears.
        QVERIFY(!firstGesture().isNull());
        auto *again = new HZNGestureViewController;
        again->setType(HZNGestureViewController::TypeSet);
        m_nav->pushViewController(again, false);
        QVERIFY(firstGesture().isNull());
        draw(again->lockView(), strokeOf(QStringLiteral("2589")));
        QCOMPARE(msg(again->msgLabel()), QStringLiteral("再次绘制解锁图案"));
    }

    void unlockLayout()
    {
        UserDataHelp::setSecurityGestureCount(5);
        QVERIFY(GestureStore::save(QStringLiteral("1235"), HZNCircleViewConst::gestureFinalSaveKey()));
        HZNGestureViewController *unlock = pushUnlock();
        QVERIFY(settle(2));
        // The grid shows once the keychain has said a pattern is in force.
        QTRY_COMPARE(unlock->lockRead(), HZNGestureViewController::LockRead::Ready);
        QCOMPARE(unlock->title(), QStringLiteral("安全手势"));
        QCOMPARE(unlock->lockView()->type(), int(HZNCircleView::TypeLogin));
        QVERIFY(!unlock->infoView());
        // No message until the first wrong drawing.
        QCOMPARE(msg(unlock->msgLabel()), QString());
        auto *name = unlock->findChild<QLabel *>(QStringLiteral("nameLabel"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("澄禾测试商户"));
        QCOMPARE(name->textFormat(), Qt::PlainText);
        auto *avatar = unlock->findChild<QWidget *>(QStringLiteral("headerImageView"));
        QVERIFY(avatar);
        QVERIFY(unlock->lockView()->isVisible());
        QVERIFY(unlock->msgLabel()->isVisible());
        QVERIFY(name->isVisible());
        QVERIFY(avatar->isVisible());
        QCOMPARE(avatar->size(), QSize(65, 65));
        // Centres within half a pixel of (SW / 2, SH x 0.1), the name 45 lower,
        // the message 10 below the name, the button at SH x 0.8.
        QVERIFY(qAbs(centreOf(avatar).x() - 187.5) <= 0.5);
        QVERIFY(qAbs(centreOf(avatar).y() - 66.7) <= 0.5);
        QVERIFY(qAbs(centreOf(name).x() - 187.5) <= 0.5);
        QVERIFY(qAbs(centreOf(name).y() - (66.7 + 45)) <= 0.5);
        QVERIFY(qAbs(centreOf(unlock->msgLabel()).y() - (name->geometry().bottom() + 1 + 10)) <= 0.5);
        auto *forget = unlock->findChild<QPushButton *>(QStringLiteral("btn_ForgetGestures"));
        QVERIFY(forget);
        QCOMPARE(forget->text(), QStringLiteral("忘记手势?"));
        QVERIFY(forget->isVisible());
        QVERIFY(qAbs(centreOf(forget).y() - 667 * 0.8) <= 0.5);
    }

    // Four wrong drawings count down 4, 3, 2, 1; the fifth locks out at
    // once: the pattern is gone and the merchant signed out before anyone
    // taps the alert.
    void unlockCountsDownToTheLockout()
    {
        UserDataHelp::setSecurityGestureCount(5);
        QVERIFY(GestureStore::save(QStringLiteral("1235"), HZNCircleViewConst::gestureFinalSaveKey()));
        HZNGestureViewController *unlock = pushUnlock();
        QVERIFY(settle(2));

        for (int left = 4; left >= 1; --left) {
            draw(unlock->lockView(), strokeOf(QStringLiteral("9874")));
            QCOMPARE(msg(unlock->msgLabel()), QStringLiteral("手势错误，还可输入%1次").arg(left));
            QCOMPARE(msgColour(unlock->msgLabel()), QStringLiteral("#ff8500"));
            QVERIFY(unlock->msgLabel()->isShaking());
            QCOMPARE(UserDataHelp::getSecurityGestureCount(), left);
            QVERIFY(!UiProbe::visibleAlert());
        }
        QCOMPARE(finalGesture(), QStringLiteral("1235"));

        draw(unlock->lockView(), strokeOf(QStringLiteral("9874")));
        // Already done, with the alert still unanswered: the pattern and the
        // session are gone, the counter is full again for whoever sets the
        // next one (once the keychain has deleted the pattern), but the screen
        // stays under the alert.
        QVERIFY(finalGesture().isNull());
        QTRY_COMPARE(UserDataHelp::getSecurityGestureCount(), 5);
        QVERIFY(!UserDataHelp::isLogin());
        QVERIFY(stillOnTheStackUnderTheAlert(unlock));
        QCOMPARE(UiProbe::alertTitle(), QStringLiteral("手势已失效"));
        QCOMPARE(UiProbe::alertMessage(), QStringLiteral("请重新登录"));
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{QStringLiteral("重新登录")});
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
        // Only the tap brings the sign-in screen, and the alert goes with it.
        QVERIFY(signedOutAndLoginShown());
        QTRY_VERIFY(!UiProbe::visibleAlert());
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 5);
        // Another merchant signs in on this device and sets a pattern: the
        // unlock screen takes it with every try, no lockout on entry.
        QVERIFY(GestureStore::save(QStringLiteral("2468"), HZNCircleViewConst::gestureFinalSaveKey()));
        bool lockedOut = false;
        QObject asking;
        HZNGestureLockout::whenLockedOut(&asking, [&lockedOut] { lockedOut = true; });
        QVERIFY(GestureStore::read(HZNCircleViewConst::gestureFinalSaveKey()).ok());
        QVERIFY(!lockedOut);
    }

    // A pattern in force with no tries left on entry (the app was quit at
    // the lockout alert, or the counter was never written) is locked out.
    void lockedOutOnEntry_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<bool>("verifyScreen");
        QTest::newRow("unlock, never written") << 0 << false;
        QTest::newRow("unlock, below zero") << -1 << false;
        QTest::newRow("verify, never written") << 0 << true;
    }

    void lockedOutOnEntry()
    {
        QFETCH(int, counter);
        QFETCH(bool, verifyScreen);
        UserDataHelp::setSecurityGestureCount(counter);
        QVERIFY(GestureStore::save(QStringLiteral("1235"), HZNCircleViewConst::gestureFinalSaveKey()));
        if (verifyScreen) {
            auto *verify = new HZNGestureVertifyViewController;
            verify->setIsValidatePassword(true);
            m_nav->pushViewController(verify, false);
        } else {
            pushUnlock();
        }
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), QStringLiteral("手势已失效"));
        QVERIFY(finalGesture().isNull());
        QVERIFY(!UserDataHelp::isLogin());
        QVERIFY(stillOnTheStackUnderTheAlert(m_nav->topViewController()));
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
        QVERIFY(signedOutAndLoginShown());
        QVERIFY(counter <= 0);
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 5);
    }

    void unlockWithTriesLeftOnEntryIsNotLockedOut()
    {
        UserDataHelp::setSecurityGestureCount(1);
        QVERIFY(GestureStore::save(QStringLiteral("1235"), HZNCircleViewConst::gestureFinalSaveKey()));
        HZNGestureViewController *unlock = pushUnlock();
        QVERIFY(settle(2));
        QCOMPARE(m_nav->topViewController(), unlock);
        QVERIFY(UserDataHelp::isLogin());
        QVERIFY(!UiProbe::visibleAlert());
        // The one try left is the last: a wrong drawing locks out.
        draw(unlock->lockView(), strokeOf(QStringLiteral("5")));
        QVERIFY(finalGesture().isNull());
        QVERIFY(!UserDataHelp::isLogin());
        QVERIFY(stillOnTheStackUnderTheAlert(unlock));
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
        QVERIFY(signedOutAndLoginShown());
    }

    void correctUnlockPopsThenRunsTheSuccessBlock()
    {
        UserDataHelp::setSecurityGestureCount(2);
        QVERIFY(GestureStore::save(QStringLiteral("3578"), HZNCircleViewConst::gestureFinalSaveKey()));
        bool succeeded = false;
        ViewController *topWhenRun = nullptr;
        HZNGestureViewController *unlock = pushUnlock({}, [&] {
            succeeded = true;
            topWhenRun = m_nav->topViewController();
        });
        QVERIFY(settle(2));
        draw(unlock->lockView(), strokeOf(QStringLiteral("9874")));
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 1);
        draw(unlock->lockView(), strokeOf(QStringLiteral("3578")));
        QVERIFY(succeeded);
        QCOMPARE(topWhenRun->objectName(), QStringLiteral("homeVC"));
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 5);
        QCOMPARE(finalGesture(), QStringLiteral("3578"));
        QVERIFY(UserDataHelp::isLogin());
    }

    void unlockBackButton()
    {
        QVERIFY(GestureStore::save(QStringLiteral("3578"), HZNCircleViewConst::gestureFinalSaveKey()));
        UserDataHelp::setSecurityGestureCount(5);
        // With the caller's block, back runs it and stays.
        int backs = 0;
        HZNGestureViewController *unlock = pushUnlock([&] { ++backs; });
        QVERIFY(settle(2));
        auto *back = qobject_cast<QPushButton *>(unlock->leftBarButtonItem());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(backs, 1);
        QCOMPARE(m_nav->topViewController(), unlock);

        // Without one, back goes to the root of the stack.
        m_nav->pushViewController(new ViewController, false);
        HZNGestureViewController *plain = pushUnlock();
        QVERIFY(settle(4));
        back = qobject_cast<QPushButton *>(plain->leftBarButtonItem());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(settle(1));
        QCOMPARE(m_nav->topViewController()->objectName(), QStringLiteral("homeVC"));
    }

    void forgottenGesture_data()
    {
        QTest::addColumn<bool>("verifyScreen");
        QTest::newRow("unlock") << false;
        QTest::newRow("verify") << true;
    }

    void forgottenGesture()
    {
        QFETCH(bool, verifyScreen);
        UserDataHelp::setSecurityGestureCount(3);
        QVERIFY(GestureStore::save(QStringLiteral("3578"), HZNCircleViewConst::gestureFinalSaveKey()));
        QVERIFY(GestureStore::save(QStringLiteral("1111"), HZNCircleViewConst::gestureOneSaveKey()));
        ViewController *screen = nullptr;
        if (verifyScreen) {
            screen = new HZNGestureVertifyViewController;
            m_nav->pushViewController(screen, false);
        } else {
            screen = pushUnlock();
        }
        QVERIFY(settle(2));
        // The first drawing of this run goes when a gesture screen appears;
        // store it again to see that giving up leaves it alone.
        QVERIFY(GestureStore::save(QStringLiteral("1111"), HZNCircleViewConst::gestureOneSaveKey()));
        auto *forget = screen->findChild<QPushButton *>(QStringLiteral("btn_ForgetGestures"));
        QVERIFY(forget);

        QTest::mouseClick(forget, Qt::LeftButton);
        QCOMPARE(UiProbe::alertTitle(), QString());
        QCOMPARE(UiProbe::alertMessage(), QStringLiteral("忘记安全手势，请重新登录"));
        QCOMPARE(UiProbe::alertActionTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("重新登录")}));
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("取消")));
        QTRY_VERIFY(!UiProbe::visibleAlert());
        QCOMPARE(finalGesture(), QStringLiteral("3578"));
        QVERIFY(UserDataHelp::isLogin());

        QTest::mouseClick(forget, Qt::LeftButton);
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
        QVERIFY(finalGesture().isNull());
        QVERIFY(signedOutAndLoginShown());
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 3);
        QCOMPARE(firstGesture(), QStringLiteral("1111"));
    }

    // Turn off: switch off, verify (two misses), both items deleted, back on
    // the settings with the switch off; a correct check keeps the counter.
    void verifyToTurnOff()
    {
        UserDataHelp::setSecurityGestureCount(5);
        QVERIFY(GestureStore::save(QStringLiteral("7415"), HZNCircleViewConst::gestureFinalSaveKey()));
        SecurityGesturesViewController *settings = openSettings();
        QVERIFY(settings);
        QVERIFY(settings->gestureSwitch()->isChecked());
        QCOMPARE(settings->tableView()->numberOfSections(), 2);

        QTest::mouseClick(settings->gestureSwitch(), Qt::LeftButton);
        QVERIFY(settle(3));
        auto *verify = top<HZNGestureVertifyViewController>();
        QVERIFY(verify);
        QVERIFY(verify->isValidatePassword());
        QCOMPARE(verify->title(), QStringLiteral("验证安全手势"));
        QCOMPARE(msg(verify->msgLabel()), QStringLiteral("请输入原手势密码"));
        QCOMPARE(msgColour(verify->msgLabel()), QStringLiteral("#999999"));
        QCOMPARE(verify->lockView()->type(), int(HZNCircleView::TypeVerify));
        QVERIFY(verify->lockView()->isVisible());
        QVERIFY(verify->msgLabel()->isVisible());
        for (const QString &name : {QStringLiteral("headerImageView"), QStringLiteral("nameLabel"),
                                    QStringLiteral("btn_ForgetGestures")}) {
            QWidget *part = verify->findChild<QWidget *>(name);
            QVERIFY2(part && part->isVisible(), qPrintable(name));
        }
        QCOMPARE(centreOf(verify->msgLabel()).y(), verify->lockView()->y() - 30.0);

        draw(verify->lockView(), strokeOf(QStringLiteral("1236")));
        QCOMPARE(msg(verify->msgLabel()), QStringLiteral("手势错误，还可输入4次"));
        draw(verify->lockView(), strokeOf(QStringLiteral("1236")));
        QCOMPARE(msg(verify->msgLabel()), QStringLiteral("手势错误，还可输入3次"));

        QVERIFY(GestureStore::save(QStringLiteral("2222"), HZNCircleViewConst::gestureOneSaveKey()));
        draw(verify->lockView(), strokeOf(QStringLiteral("7415")));
        QVERIFY(finalGesture().isNull());
        QVERIFY(firstGesture().isNull());
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 3);
        QVERIFY(settle(2));
        QCOMPARE(m_nav->topViewController(), settings);
        QTRY_VERIFY(!settings->gestureSwitch()->isChecked());
        QCOMPARE(settings->tableView()->numberOfSections(), 1);
    }

    // The verify screen's places on three screen sizes: the avatar grows
    // with the width; on a 480-point-high screen the avatar sits 10 higher,
    // the name 15 below it and the message 30 below the name's top; else the
    // message is 30 above the grid.
    void verifyLayout_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("avatarY");
        QTest::addColumn<double>("nameY");
        QTest::addColumn<double>("messageY");
        const QSizeF name(100, 20);
        // 320 x 480: avatar at 48 - 10, name 15 below its bottom, message 30 below the name's top.
        const double side320 = 55.46666666666667;
        const double name480 = 38 + side320 / 2 + 15;
        QTest::newRow("320 x 480") << QSizeF(320, 480) << side320 << 38.0 << name480 << name480 - 10 + 30;
        // 320 x 568: normal spacing, message 30 above the grid (top 284 - 130).
        QTest::newRow("320 x 568") << QSizeF(320, 568) << side320 << 56.8 << 56.8 + 45 << 284.0 - 130 - 30;
        QTest::newRow("375 x 667") << QSizeF(375, 667) << 65.0 << 66.7 << 66.7 + 45 << 333.5 - 157.5 - 30;
        QTest::newRow("414 x 736") << QSizeF(414, 736) << 71.76 << 73.6 << 73.6 + 45 << 368.0 - 177 - 30;
    }

    void verifyLayout()
    {
        QFETCH(QSizeF, screen);
        QFETCH(double, side);
        QFETCH(double, avatarY);
        QFETCH(double, nameY);
        QFETCH(double, messageY);
        const auto layout =
            HZNGestureVertifyViewController::layoutForScreen(screen, QSizeF(100, 20), QSizeF(80, 30));
        const double cx = screen.width() / 2;
        QCOMPARE(layout.avatar.size(), QSizeF(side, side));
        QCOMPARE(layout.avatar.center(), QPointF(cx, avatarY));
        QCOMPARE(layout.name.center(), QPointF(cx, nameY));
        QCOMPARE(layout.name.size(), QSizeF(100, 20));
        QCOMPARE(layout.grid, QRectF(30, (screen.height() - screen.width()) / 2 + 30, screen.width() - 60,
                                     screen.width() - 60));
        QCOMPARE(layout.message.center(), QPointF(cx, messageY));
        QCOMPARE(layout.message.size(), QSizeF(screen.width(), 14));
        QCOMPARE(layout.forget.center(), QPointF(cx, screen.height() * 0.8));

        // On the phone-sized window the real screen follows its layout.
        if (screen != QSizeF(Window::phoneSize()))
            return;
        auto *verify = new HZNGestureVertifyViewController;
        m_nav->pushViewController(verify, false);
        QVERIFY(settle(2));
        auto *avatar = verify->findChild<QWidget *>(QStringLiteral("headerImageView"));
        QVERIFY(avatar);
        QCOMPARE(avatar->size(), QSize(65, 65));
        QVERIFY(qAbs(centreOf(avatar).y() - avatarY) <= 0.5);
        QCOMPARE(verify->lockView()->geometry(), layout.grid.toRect());
        QVERIFY(qAbs(centreOf(verify->msgLabel()).y() - messageY) <= 0.5);
    }

    // Change: the change row, verify, reset screen, new pattern, back to the
    // settings a second later without animation.
    void verifyToChange()
    {
        UserDataHelp::setSecurityGestureCount(5);
        QVERIFY(GestureStore::save(QStringLiteral("7415"), HZNCircleViewConst::gestureFinalSaveKey()));
        SecurityGesturesViewController *settings = openSettings();
        QVERIFY(settings);
        settings->tableView()->selectRow(1, 0);
        QVERIFY(settle(3));
        auto *verify = top<HZNGestureVertifyViewController>();
        QVERIFY(verify);
        QVERIFY(!verify->isValidatePassword());

        draw(verify->lockView(), strokeOf(QStringLiteral("1236")));
        draw(verify->lockView(), strokeOf(QStringLiteral("1236")));
        draw(verify->lockView(), strokeOf(QStringLiteral("7415")));
        // Once checked, the verify grid takes no more drawings: a second
        // correct one during the push opens no second reset screen.
        draw(verify->lockView(), strokeOf(QStringLiteral("7415")));
        QVERIFY(settle(4));
        auto *reset = top<HZNGestureViewController>();
        QVERIFY(reset);
        QCOMPARE(reset->type(), int(HZNGestureViewController::TypeReset));
        QCOMPARE(reset->title(), QStringLiteral("设置安全手势"));
        // The correct check left the pattern and the counter alone.
        QCOMPARE(finalGesture(), QStringLiteral("7415"));
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 3);

        draw(reset->lockView(), strokeOf(QStringLiteral("3698")));
        draw(reset->lockView(), strokeOf(QStringLiteral("3698")));
        QCOMPARE(msg(reset->msgLabel()), QStringLiteral("设置成功"));
        QCOMPARE(finalGesture(), QStringLiteral("3698"));
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 5);
        // Drawing again while the screen waits to leave changes nothing and
        // does not make it leave twice.
        draw(reset->lockView(), strokeOf(QStringLiteral("3698")));
        draw(reset->lockView(), strokeOf(QStringLiteral("14789")));
        QCOMPARE(msg(reset->msgLabel()), QStringLiteral("设置成功"));
        QCOMPARE(finalGesture(), QStringLiteral("3698"));
        QVERIFY(settle(2));
        QCOMPARE(m_nav->topViewController(), settings);
        QTRY_VERIFY(settings->gestureSwitch()->isChecked());
        // Well past a second leave: still on the settings.
        QVERIFY(!QTest::qWaitFor([&] { return m_nav->topViewController() != settings; }, 1500));
    }

    void resetScreenBackReturnsToTheSettings()
    {
        QVERIFY(GestureStore::save(QStringLiteral("7415"), HZNCircleViewConst::gestureFinalSaveKey()));
        UserDataHelp::setSecurityGestureCount(5);
        SecurityGesturesViewController *settings = openSettings();
        QVERIFY(settings);
        auto *verify = new HZNGestureVertifyViewController;
        m_nav->pushViewController(verify, false);
        auto *reset = new HZNGestureViewController;
        reset->setType(HZNGestureViewController::TypeReset);
        m_nav->pushViewController(reset, false);
        QVERIFY(settle(4));
        auto *back = qobject_cast<QPushButton *>(reset->leftBarButtonItem());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(settle(2));
        QCOMPARE(m_nav->topViewController(), settings);
        QCOMPARE(finalGesture(), QStringLiteral("7415"));
    }

    // Back on the settings, the switch and the change row still show what
    // the keychain said the last time until it answers again, and the lock
    // may have gone meanwhile: neither takes a tap before the answer, and
    // the switch is drawn faded while it takes none. The answer then shows
    // the lock as it is, and the switch takes taps again.
    void settingsTakeNoTapUntilTheLockIsKnown()
    {
        KeychainDouble keychain;
        const auto finalKey = qMakePair(HZNCircleViewConst::gestureFinalSaveKey(), m_phone);
        keychain.items.insert(finalKey, QStringLiteral("7415"));
        UserDataHelp::setSecurityGestureCount(5);
        SecurityGesturesViewController *settings = openSettings();
        QVERIFY(settings);
        QVERIFY(settings->gestureSwitch()->isChecked());
        QCOMPARE(settings->tableView()->numberOfSections(), 2);
        const QImage takingTaps = settings->gestureSwitch()->grab().toImage();

        keychain.items.remove(finalKey);
        m_nav->pushViewController(new ViewController, false);
        QVERIFY(settle(3));
        keychain.hold = true;
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(2));
        QCOMPARE(keychain.heldCount(), 1);

        HZNGestureSwitch *waiting = settings->gestureSwitch();
        QVERIFY(waiting);
        QVERIFY(!waiting->isEnabled());
        QVERIFY(waiting->isChecked());
        QVERIFY(waiting->grab().toImage() != takingTaps);
        QTest::mouseClick(waiting, Qt::LeftButton);
        QVERIFY(waiting->isChecked());
        QWidget *changeRow = settings->tableView()->cellForRow(1, 0);
        QVERIFY(changeRow);
        QTest::mouseClick(changeRow, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(TestKit::stackNames(m_nav),
                 QStringList({QStringLiteral("homeVC"), QStringLiteral("SecurityGesturesViewController")}));

        keychain.hold = false;
        keychain.releaseHeld();
        QTRY_VERIFY(settings->gestureSwitch() && settings->gestureSwitch()->isEnabled());
        QVERIFY(!settings->gestureSwitch()->isChecked());
        QCOMPARE(settings->tableView()->numberOfSections(), 1);
        QTest::mouseClick(settings->gestureSwitch(), Qt::LeftButton);
        QTRY_COMPARE(UiProbe::alertMessage(), QStringLiteral("只有在进入\"我\"时需要安全手势"));
    }

    // A pattern is set and the keychain refuses the read (a dismissed unlock
    // prompt, a locked keyring) or none answers: the settings cannot tell
    // whether the lock is on, so the switch takes no tap (drawn on, as the
    // lock guards), no change row shows, and a line says the pattern could
    // not be read, with 重试. Once the keychain answers, 重试 shows the lock
    // as it is and the switch takes taps: turning it off asks for the
    // pattern first.
    void settingsTakeNoTapWhileTheLockIsNotKnown_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("refused") << int(Keychain::Status::Failed);
        QTest::newRow("no keychain") << int(Keychain::Status::Unavailable);
    }

    void settingsTakeNoTapWhileTheLockIsNotKnown()
    {
        QFETCH(int, failure);
        KeychainDouble keychain;
        keychain.items.insert(qMakePair(HZNCircleViewConst::gestureFinalSaveKey(), m_phone), QStringLiteral("7415"));
        UserDataHelp::setSecurityGestureCount(5);
        keychain.readsFail = Keychain::Status(failure);
        auto *settings = new SecurityGesturesViewController;
        m_nav->pushViewController(settings, false);
        QVERIFY(settle(2));
        QTRY_VERIFY(settings->findChild<QPushButton *>(QStringLiteral("btn_Retry")));
        QCOMPARE(settings->findChild<QLabel *>(QStringLiteral("lbl_Unread"))->text(),
                 QStringLiteral("未能读取安全手势，请重试"));
        HZNGestureSwitch *gestureSwitch = settings->gestureSwitch();
        QVERIFY(!gestureSwitch->isEnabled());
        QVERIFY(gestureSwitch->isChecked());
        QCOMPARE(settings->tableView()->numberOfSections(), 1);
        QTest::mouseClick(gestureSwitch, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(m_nav->topViewController(), settings);
        QVERIFY(gestureSwitch->isChecked());

        keychain.readsFail.reset();
        QTest::mouseClick(settings->findChild<QPushButton *>(QStringLiteral("btn_Retry")), Qt::LeftButton);
        QTRY_VERIFY(settings->gestureSwitch() && settings->gestureSwitch()->isEnabled());
        QTRY_VERIFY(!settings->findChild<QPushButton *>(QStringLiteral("btn_Retry")));
        QVERIFY(settings->gestureSwitch()->isChecked());
        QCOMPARE(settings->tableView()->numberOfSections(), 2);
        QTest::mouseClick(settings->gestureSwitch(), Qt::LeftButton);
        QVERIFY(settle(3));
        QVERIFY(top<HZNGestureVertifyViewController>());
        QCOMPARE(keychain.items.value(qMakePair(HZNCircleViewConst::gestureFinalSaveKey(), m_phone)),
                 QStringLiteral("7415"));
    }

    // A keychain that answers late (a system prompt is up): the grid keeps
    // the drawing, takes no new one and says it is waiting; the event loop
    // runs on. However late the answer comes, it counts: the pattern is set,
    // and no failure is announced.
    void keychainAnsweringLateMakesTheGridWait()
    {
        KeychainDouble keychain;
        auto *set = new HZNGestureViewController;
        set->setType(HZNGestureViewController::TypeSet);
        m_nav->pushViewController(set, false);
        QVERIFY(settle(2));
        HZNCircleView *grid = set->lockView();
        const auto oneKey = qMakePair(HZNCircleViewConst::gestureOneSaveKey(), m_phone);
        const auto finalKey = qMakePair(HZNCircleViewConst::gestureFinalSaveKey(), m_phone);

        for (const QString &expected : {QStringLiteral("再次绘制解锁图案"), QStringLiteral("设置成功")}) {
            keychain.hold = true;
            press(grid, strokeOf(QStringLiteral("14789")));
            release(grid, strokeOf(QStringLiteral("14789")));
            QVERIFY(grid->isWaitingForKeychain());
            QTRY_COMPARE(msg(set->msgLabel()), HZNGestureViewController::waitingForKeychainMessage());
            QCOMPARE(msgColour(set->msgLabel()), QStringLiteral("#999999"));
            // The drawing stays; a new touch draws nothing.
            const QString shown = states(grid);
            QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, pointOf(grid, QStringLiteral("3")));
            QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, pointOf(grid, QStringLiteral("3")));
            QCOMPARE(states(grid), shown);
            QCOMPARE(grid->circleSet().size(), 5);
            QVERIFY(grid->isWaitingForKeychain());

            keychain.hold = false;
            keychain.releaseHeld();
            QVERIFY(waitForKeychain(grid));
            QCOMPARE(msg(set->msgLabel()), expected);
        }
        QCOMPARE(keychain.items.value(oneKey), QStringLiteral("14789"));
        QCOMPARE(keychain.items.value(finalKey), QStringLiteral("14789"));
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 5);
        QVERIFY(UiProbe::overlayTexts().contains(QStringLiteral("绘制设置安全手势成功。")));
    }

    // The store of the pattern fails: the message says so, nothing is
    // announced, and the lock is as it was (off for a new one; the old
    // pattern for a change).
    void keychainRefusingTheStore_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("inForce");
        QTest::addColumn<QString>("message");
        QTest::newRow("turning on") << int(HZNGestureViewController::TypeSet) << QString()
                                    << QStringLiteral("无法使用系统钥匙串，安全手势未能开启");
        QTest::newRow("changing") << int(HZNGestureViewController::TypeReset) << QStringLiteral("7415")
                                  << QStringLiteral("无法使用系统钥匙串，安全手势未能修改");
    }

    void keychainRefusingTheStore()
    {
        QFETCH(int, type);
        QFETCH(QString, inForce);
        QFETCH(QString, message);
        KeychainDouble keychain;
        const auto finalKey = qMakePair(HZNCircleViewConst::gestureFinalSaveKey(), m_phone);
        if (!inForce.isEmpty())
            keychain.items.insert(finalKey, inForce);
        keychain.refuseStoreOf.insert(HZNCircleViewConst::gestureFinalSaveKey());
        auto *set = new HZNGestureViewController;
        set->setType(type);
        m_nav->pushViewController(set, false);
        QVERIFY(settle(2));

        draw(set->lockView(), strokeOf(QStringLiteral("14789")));
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("再次绘制解锁图案"));
        draw(set->lockView(), strokeOf(QStringLiteral("14789")));
        QCOMPARE(msg(set->msgLabel()), message);
        QCOMPARE(msgColour(set->msgLabel()), QStringLiteral("#ff8500"));
        QCOMPARE(keychain.items.value(finalKey), inForce);
        QVERIFY(!UiProbe::overlayTexts().contains(QStringLiteral("绘制设置安全手势成功。")));
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 0);
        // Nothing is on its way out: the screen stays for another try.
        QVERIFY(!QTest::qWaitFor([&] { return m_nav->topViewController() != set; }, 1200));
        QCOMPARE(msg(set->msgLabel()), message);
    }

    // Without a keychain to store in, the lock cannot be turned on and the
    // merchant is told so. (No phone number gives the same refusal as a
    // keychain that does not answer.)
    void setRefusedWhenNothingCanBeStored()
    {
        signInPhone(QString());
        auto *set = new HZNGestureViewController;
        set->setType(HZNGestureViewController::TypeSet);
        m_nav->pushViewController(set, false);
        QVERIFY(settle(2));
        draw(set->lockView(), strokeOf(QStringLiteral("1235")));
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("无法使用系统钥匙串，安全手势未能开启"));
        QCOMPARE(msgColour(set->msgLabel()), QStringLiteral("#ff8500"));
        draw(set->lockView(), strokeOf(QStringLiteral("1235")));
        QCOMPARE(msg(set->msgLabel()), QStringLiteral("无法使用系统钥匙串，安全手势未能开启"));
        QVERIFY(!UiProbe::overlayTexts().contains(QStringLiteral("绘制设置安全手势成功。")));
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 0);
        QCOMPARE(m_nav->topViewController(), set);
    }

    // No keychain answers at all (no session bus): the settings cannot tell
    // whether the lock is on and take no tap; a set screen cannot store the
    // pattern and says so; nothing is announced and the pattern is kept
    // nowhere else. An unlock that cannot read the pattern says so, takes no
    // drawing and costs no try. Runs in a child process of this test that
    // has no session bus.
    void noKeychainRefusesTheLockAndCostsNoTry()
    {
        if (!qEnvironmentVariableIsSet("GESTURE_TEST_NO_KEYCHAIN")) {
            QTemporaryDir home;
            QVERIFY(home.isValid());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("GESTURE_TEST_NO_KEYCHAIN"), QStringLiteral("1"));
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + home.path() + QStringLiteral("/no-bus"));
            env.remove(QStringLiteral("DISPLAY"));
            env.insert(QStringLiteral("HOME"), home.path());
            QProcess child;
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        TestSuites::childArguments({QStringLiteral("noKeychainRefusesTheLockAndCostsNoTry")}));
            QVERIFY(child.waitForFinished(120000));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
            QVERIFY2(output.contains("PASS   : TestGestureScreens::noKeychainRefusesTheLockAndCostsNoTry()"),
                     output.constData());
            return;
        }

        // Child: every keychain call fails.
        QVERIFY(GestureStore::read(HZNCircleViewConst::gestureFinalSaveKey()).isFailure());

        // The settings cannot tell whether a lock is on: the switch takes no
        // tap and a line says the pattern could not be read.
        auto *settings = new SecurityGesturesViewController;
        m_nav->pushViewController(settings, false);
        QVERIFY(settle(2));
        QTRY_VERIFY(settings->findChild<QPushButton *>(QStringLiteral("btn_Retry")));
        QVERIFY(!settings->gestureSwitch()->isEnabled());
        QTest::mouseClick(settings->gestureSwitch(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(m_nav->topViewController(), settings);

        // A set screen refuses: nothing can be stored.
        auto *set = new HZNGestureViewController;
        set->setType(HZNGestureViewController::TypeSet);
        m_nav->pushViewController(set, false);
        QVERIFY(settle(3));
        for (int i = 0; i < 2; ++i) {
            draw(set->lockView(), strokeOf(QStringLiteral("14789")));
            QCOMPARE(msg(set->msgLabel()), QStringLiteral("无法使用系统钥匙串，安全手势未能开启"));
            QCOMPARE(msgColour(set->msgLabel()), QStringLiteral("#ff8500"));
        }
        QVERIFY(!UiProbe::overlayTexts().contains(QStringLiteral("绘制设置安全手势成功。")));
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 0);
        QCOMPARE(m_nav->topViewController(), set);
        // The pattern went to no settings file either.
        SettingsStore::flush();
        QSettings settingsFile;
        const QStringList keys = settingsFile.allKeys();
        for (const QString &key : keys)
            QVERIFY2(!settingsFile.value(key).toString().contains(QStringLiteral("14789")), qPrintable(key));

        // Back on the settings the switch still takes no tap.
        QTest::mouseClick(qobject_cast<QPushButton *>(set->leftBarButtonItem()), Qt::LeftButton);
        QVERIFY(settle(2));
        QTRY_VERIFY(settings->findChild<QPushButton *>(QStringLiteral("btn_Retry")));
        QVERIFY(!settings->gestureSwitch()->isEnabled());

        // Unlocking while the keychain cannot be read: told, with 重试; no
        // drawing is taken, no try lost.
        UserDataHelp::setSecurityGestureCount(5);
        HZNGestureViewController *unlock = pushUnlock();
        QVERIFY(settle(3));
        QTRY_COMPARE(unlock->lockRead(), HZNGestureViewController::LockRead::Failed);
        QCOMPARE(msg(unlock->msgLabel()), QStringLiteral("未能读取安全手势，请重试"));
        QVERIFY(unlock->retryButton()->isVisible());
        QVERIFY(!unlock->lockView()->isVisible());
        QTest::mouseClick(unlock->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(unlock->lockRead(), HZNGestureViewController::LockRead::Failed);
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 5);
        QVERIFY(UserDataHelp::isLogin());
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(m_nav->topViewController(), unlock);
    }
};

APP_TEST_MAIN(TestGestureScreens)
#include "tst_gesture_screens.moc"
