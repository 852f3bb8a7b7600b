// The shared test steps of tests/support/TestKit.h do what the screen tests
// rely on: a sign-in leaves the session the app reads, a reset leaves a
// clean device, the late-answer check catches an answer that acts after its
// screen has gone, and a picture waits for a running push.
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"

#include "app/AppStatusPresenter.h"
#include "app/NavigationController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/UserDataHelp.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"
#include "util/TimeHelp.h"

#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Registers TestKit::Merchant as a metatype so that QTest::addColumn and QFETCH can carry it as a
// data column.
Q_DECLARE_METATYPE(TestKit::Merchant)

class TestKitTest : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;

    // What a careless screen's answer does once the screen has left.
public:
    enum class LateMove { Nothing, PushAtOnce, PushAfterDelay, Alert };
    Q_ENUM(LateMove)

private:

private Q_SLOTS:
    // The presenter has to be installed before any test, because the reset, alert and overlay
    // checks below read what it shows; cleanupTestCase takes it out again before the member is
    // destroyed.
    void initTestCase() { StatusPresenter::install(&m_presenter); }
    void cleanupTestCase() { StatusPresenter::install(nullptr); }

    // Clearing the overrides and resetting the device before each test lets signInLeavesTheSession
    // start from a signed-out state, which it checks at its first step.
    void init()
    {
        m_sandbox->clearOverrides();
        TestKit::resetDevice();
    }

    void signInLeavesTheSession_data()
    {
        QTest::addColumn<TestKit::Merchant>("merchant");
        QTest::addColumn<QString>("devicePhoneAfter");
        // The default merchant has no device phone, so the phone the device remembers stays empty
        // after sign-in.
        QTest::newRow("the default merchant") << TestKit::Merchant{} << QString();
        QTest::newRow("a new sub-merchant on a known device")
            << TestKit::Merchant{.id = 10088, .phone = u"13700137000"_s, .subMerchant = true, .devicePhone = u"13900000001"_s}
            << u"13900000001"_s;
    }
    void signInLeavesTheSession()
    {
        QFETCH(TestKit::Merchant, merchant);
        QFETCH(QString, devicePhoneAfter);
        QVERIFY(!UserDataHelp::isLogin());
        TestKit::signIn(merchant);
        QVERIFY(UserDataHelp::isLogin());
        QCOMPARE(UserDataHelp::value(u"merchantId"_s).toInteger(), merchant.id);
        // The token is checked both against TestKit::tokenOf and against its literal form, so a
        // change to either one breaks the test.
        QCOMPARE(UserDataHelp::getToken(), TestKit::tokenOf(merchant.id));
        QCOMPARE(UserDataHelp::getToken(), u"sandbox-token-%1"_s.arg(merchant.id));
        QCOMPARE(UserDataHelp::isSubMerchant(), merchant.subMerchant);
        const QJsonObject info = UserDataHelp::value(u"merchantInfo"_s).toObject();
        QCOMPARE(info.value(u"phone"_s).toString(), merchant.phone);
        QCOMPARE(info.value(u"name"_s).toString(), merchant.name);
        QCOMPARE(UserDataHelp::getUserPhone(), devicePhoneAfter);
    }

    void resetLeavesACleanDevice()
    {
        TestKit::signIn({.devicePhone = u"13900000001"_s});
        auto *stack = new NavigationController(new ViewController);
        stack->pushViewController(new ViewController, false);
        UiProbe::showRoot(stack);
        // A QPointer is kept to the old stack so the test can show that the reset put in a
        // different root, with only one screen on it.
        const QPointer<NavigationController> old(stack);
        AlertController::knowShowWithTarget(stack->topViewController(), u"还在"_s);
        LoadingOverlay::showError(u"出错了"_s);
        QVERIFY(UiProbe::visibleAlert());
        QVERIFY(UiProbe::overlayCount() > 0);

        // One reset has to clear the session, the remembered phone, the visible alert and every
        // overlay.
        TestKit::resetDevice();
        QVERIFY(!UserDataHelp::isLogin());
        QVERIFY(UserDataHelp::getUserPhone().isEmpty());
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(UiProbe::overlayCount(), 0);
        auto *root = qobject_cast<NavigationController *>(UiProbe::window()->rootViewController());
        QVERIFY(root);
        QVERIFY(root != old.data());
        QCOMPARE(root->viewControllers().size(), 1);
    }

    // The check passes a screen whose answer dies with it and catches one
    // whose answer still moves the app after it has left.
    void lateAnswerCheck_data()
    {
        QTest::addColumn<bool>("screenOwnsTheAnswer");
        QTest::addColumn<LateMove>("lateMove");
        QTest::addColumn<bool>("calm");
        // Only the first row is calm even though its answer pushes: the asker owns the request, so
        // the answer dies when the asker leaves.
        QTest::newRow("owned by the screen") << true << LateMove::PushAtOnce << true;
        QTest::newRow("unowned, does nothing") << false << LateMove::Nothing << true;
        QTest::newRow("unowned, pushes") << false << LateMove::PushAtOnce << false;
        QTest::newRow("unowned, pushes a second later") << false << LateMove::PushAfterDelay << false;
        QTest::newRow("unowned, raises an alert") << false << LateMove::Alert << false;
    }
    void lateAnswerCheck()
    {
        QFETCH(bool, screenOwnsTheAnswer);
        QFETCH(LateMove, lateMove);
        QFETCH(bool, calm);
        // The manual clock is passed to leaveBeforeAnswer together with the stack.
        ManualClockScope clock;
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        auto *asker = new ViewController;
        stack->pushViewController(asker, false);
        QVERIFY(UiProbe::waitForStack(stack, 2));
        m_sandbox->setOverride(u"merchant"_s, u"rule"_s, SandboxOverride::json({{u"status"_s, 0}}).delayed(300));
        // When the screen does not own the answer, the stack owns it, and the stack outlives the
        // asker leaving, so the late answer still runs.
        QObject *owner = screenOwnsTheAnswer ? static_cast<QObject *>(asker) : stack;
        // The answer captures only the stack, never the asker, so what it does after the asker has
        // gone acts on a live object.
        JYWNetworkingHelp::opiMerchantsExecuteUrl(owner, u"rule"_s, {}, [stack, lateMove](const JYWResponse &) {
            switch (lateMove) {
            case LateMove::Nothing:
                break;
            case LateMove::PushAtOnce:
                stack->pushViewController(new ViewController, false);
                break;
            case LateMove::PushAfterDelay:
                // A push one second after the answer, with the stack as context, checks that the
                // check also catches a move that comes later, not only one made at once.
                TimeHelp::after(1000, stack, [stack] { stack->pushViewController(new ViewController, false); });
                break;
            case LateMove::Alert:
                AlertController::knowShowWithTarget(stack->topViewController(), u"晚到的答复"_s);
                break;
            }
        });
        // For an uncalm row the check must log this warning; ignoreMessage also fails the test if
        // the warning never comes.
        if (!calm)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^leaveBeforeAnswer: the late answer"_s));
        QCOMPARE(TestKit::leaveBeforeAnswer(stack, clock), calm);
    }

    void lateAnswerCheckNeedsARequestUnderWay()
    {
        ManualClockScope clock;
        auto *stack = new NavigationController(new ViewController);
        stack->pushViewController(new ViewController, false);
        UiProbe::showRoot(stack);
        // With no request under way, the check warns and returns false, and the screen stays on
        // the stack, as the size of 2 below shows.
        QTest::ignoreMessage(QtWarningMsg, "leaveBeforeAnswer: no request was under way when the screen left");
        QVERIFY(!TestKit::leaveBeforeAnswer(stack, clock));
        QCOMPARE(stack->viewControllers().size(), 2);
    }

    // A picture taken while a push slides shows where the push ends.
    void renderWaitsForThePush()
    {
        QTemporaryDir pictures;
        QVERIFY(pictures.isValid());
        // The old APP_SCREENSHOT_DIR is saved and put back by the scope guard on every exit, so
        // later tests write their pictures where they did before.
        const QByteArray kept = qgetenv("APP_SCREENSHOT_DIR");
        qputenv("APP_SCREENSHOT_DIR", pictures.path().toLocal8Bit());
        const auto restore = qScopeGuard([&kept] { qputenv("APP_SCREENSHOT_DIR", kept); });
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        auto *next = new ViewController;
        next->setTitle(u"下一页"_s);
        stack->pushViewController(next, true);
        // This confirms the push is still animating, so the test really shows that render waits
        // for the push to finish.
        QVERIFY(stack->isTransitioning());
        TestKit::render(u"testkit-push"_s);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(!stack->isTransitioning());
        // The picture is named after the argument given to render, with .png, inside
        // APP_SCREENSHOT_DIR.
        QVERIFY(QFileInfo::exists(pictures.filePath(u"testkit-push.png"_s)));
    }
};

APP_TEST_MAIN(TestKitTest)
#include "tst_testkit.moc"
