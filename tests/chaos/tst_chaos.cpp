// The chaos walkthrough: the sign-in and password flows against the sandbox
// in chaos mode (one answer in five wrong), for a fixed list of seeds and for
// CHAOS_SEED from the environment. After every move the invariants of
// ChaosInvariants must hold; a failure names the seed and the faults dealt.
#include "support/ChaosInvariants.h"
#include "support/ChaosWalk.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "AppScreens.h"
#include "account/UpdatePasswordViewController.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "app/TabBarController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/UserDataHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A screen written wrongly on purpose: it shows success for any answer that
// reaches its success callback, a pass-through status included.
class CarelessScreen : public ViewController
{
public:
    explicit CarelessScreen(bool checksStatus)
    {
        auto *layout = new QVBoxLayout(this);
        button = new QPushButton(u"提交"_s);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, this, [this, checksStatus] {
            JYWNetworkingHelp::opiMerchantsExecuteUrl(this, u"account/updatePassword"_s, {},
                                                      [checksStatus](const JYWResponse &answer) {
                                                          if (!checksStatus || answer.status() == 0)
                                                              LoadingOverlay::showSuccess(u"修改成功"_s);
                                                      });
        });
    }
    QPushButton *button = nullptr;
};

// The first seed whose first fault is the status wanted.
quint64 seedWithFirstStatus(int status)
{
    for (quint64 seed = 1;; ++seed) {
        const auto fault = SandboxChaos(seed, 1.0, kChaosStallMs).faultFor(0);
        if (fault && fault->first == SandboxChaos::Fault::StatusDes && fault->second == status)
            return seed;
    }
}

} // namespace

class TestChaos : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;
    // Moves whose deciding request was faulted, over all seeds walked.
    int m_faultedMoves = 0;

    static Window *window() { return Window::keyWindow(); }

    // One run of the flows; returns what broke (empty when all held).
    QStringList walk(ChaosInvariants &check)
    {
        QStringList broken;
        // Sign in.
        ChaosWalk::endFlow();
        UiProbe::showRoot(CommonHelp::showCurrentController());
        ViewController *signIn = UiProbe::topViewController();
        if (!signIn)
            return {u"no sign-in screen"_s};
        UserMoves::type(signIn->findChild<QLineEdit *>(u"txt_Telephone"_s), u"13800138000"_s);
        UserMoves::type(signIn->findChild<QLineEdit *>(u"txt_Password"_s), u"abc12345"_s);
        check.begin(u"sign in"_s, u"account/login"_s);
        QTest::mouseClick(signIn->findChild<QAbstractButton *>(u"btn_Login"_s), Qt::LeftButton);
        broken << check.check([] { return qobject_cast<TabBarController *>(window()->rootViewController()) != nullptr; });
        m_faultedMoves += check.faulted() ? 1 : 0;
        if (!broken.isEmpty())
            return broken;

        // Change the password, signed in.
        ChaosWalk::endFlow();
        TestKit::signIn();
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        auto *change = qobject_cast<UpdatePasswordViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"Me"_s, u"updatePasswordVC"_s));
        if (!change)
            return {u"no password change screen"_s};
        stack->pushViewController(change, false);
        if (!UiProbe::waitForStack(stack, 2))
            return {u"the password change screen did not open"_s};
        UserMoves::type(change->txt_OldPassword(), u"abc12345"_s);
        UserMoves::type(change->txt_Password1(), u"xyz67890"_s);
        UserMoves::type(change->txt_Password2(), u"xyz67890"_s);
        check.begin(u"change password"_s, u"account/editPassword"_s);
        UserMoves::tap(change->btn_Submit());
        broken << check.check([stack] {
            return window()->rootViewController() != stack || stack->viewControllers().size() != 2;
        });
        m_faultedMoves += check.faulted() ? 1 : 0;
        return broken;
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        StatusPresenter::install(&m_presenter);
        ChaosWalk::useWalkTimeouts();
    }

    void cleanup()
    {
        m_sandbox->setChaos(SandboxChaos());
        ChaosWalk::endFlow();
    }

    // The invariants catch a screen that shows success after a 600002, and
    // pass the same screen once it reads the status.
    void carelessScreenIsCaught_data()
    {
        QTest::addColumn<bool>("checksStatus");
        QTest::newRow("careless") << false;
        QTest::newRow("careful") << true;
    }

    void carelessScreenIsCaught()
    {
        QFETCH(bool, checksStatus);
        auto *screen = new CarelessScreen(checksStatus);
        UiProbe::showRoot(new NavigationController(screen));
        m_sandbox->setChaos(SandboxChaos(seedWithFirstStatus(600002), 1.0, kChaosStallMs));
        ChaosInvariants check(m_sandbox.server(), kChaosTimeoutMs);
        check.begin(u"submit"_s);
        QTest::mouseClick(screen->button, Qt::LeftButton);
        const QStringList broken = check.check();
        QVERIFY(check.faultsText().contains(u"status 600002"_s));
        if (checksStatus) {
            QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
        } else {
            QVERIFY(!broken.isEmpty());
            QVERIFY2(broken.join(u'\n').contains(u"success overlay"_s), qPrintable(broken.join(u'\n')));
        }
    }

    // An answer that comes after the app's time-out is lost to the app,
    // though the sandbox dealt no fault: a loaded machine's stall of the
    // app's thread does the same. The invariants hold the screen to what it
    // owes after a lost answer then; an answer in time is no fault.
    void anAnswerTheAppGaveUpOnIsLost_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("lost");
        QTest::newRow("in time") << 0 << false;
        QTest::newRow("after the app's time-out") << kChaosStallMs << true;
    }

    void anAnswerTheAppGaveUpOnIsLost()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, lost);
        auto *screen = new CarelessScreen(true);
        UiProbe::showRoot(new NavigationController(screen));
        m_sandbox->setOverride(u"merchant"_s, u"account/updatePassword"_s,
                               SandboxOverride::json({{u"status"_s, 0}}).delayed(delayMs));
        ChaosInvariants check(m_sandbox.server(), kChaosTimeoutMs);
        check.begin(u"submit"_s, u"account/updatePassword"_s);
        QTest::mouseClick(screen->button, Qt::LeftButton);
        // A screen that does nothing after a lost answer.
        const QStringList broken = check.check({}, [] { return false; });
        m_sandbox->clearOverride(u"merchant"_s, u"account/updatePassword"_s);
        QCOMPARE(check.faulted(), lost);
        QCOMPARE(check.answerLost(), lost);
        QCOMPARE(check.faultsText().contains(u"POST merchant/account/updatePassword: the app's time-out"_s), lost);
        QCOMPARE(broken.join(u'\n').contains(u"after a lost answer"_s), lost);
        QCOMPARE(check.machineTimeOuts(), lost ? 1 : 0);
    }

    void walkthrough_data() { addChaosSeedRows(); }

    void walkthrough()
    {
        QFETCH(quint64, seed);
        m_sandbox->setChaos(SandboxChaos(seed, 0.2, kChaosStallMs));
        ChaosInvariants check(m_sandbox.server(), kChaosTimeoutMs);
        constexpr int kRounds = 3;
        for (int round = 0; round < kRounds; ++round) {
            const QStringList broken = walk(check);
            QVERIFY2(broken.isEmpty(), qPrintable(u"seed %1 round %2 (replay: CHAOS_SEED=%1):\n"_s.arg(seed).arg(round)
                                                  + broken.join(u'\n')));
        }
    }

    // The fixed seeds do put the deciding requests under fault: the walk
    // above is not a walk on a good network.
    void seedsFaultTheDecidingRequests()
    {
        if (walksOwnChaos())
            QSKIP("a seed or a rate of one's own need not fault them");
        CHAOS_COVERS(m_faultedMoves >= 3, QByteArray::number(m_faultedMoves));
    }
};

APP_TEST_MAIN(TestChaos)
#include "tst_chaos.moc"
