#pragma once

// The steps every screen test of every folder takes, in one place:
//
//   TestKit::resetDevice();              // a clean device: nobody signed in,
//                                        // nothing left on the window
//   TestKit::signIn();                   // the sandbox merchant 10086
//   TestKit::signIn({.id = 10088, .subMerchant = true});
//   TestKit::startSignedIn(sandbox.server());   // the usual init() of a suite
//   ...
//   TestKit::render(u"bills-list"_s);    // a picture, once all is still
//   TestKit::render(u"bills-list"_s, {.withoutOverlays = true});
//
//   // A request held back by the sandbox; the merchant leaves before it comes.
//   sandbox->setOverride(..., SandboxOverride::json(answer).delayed(300));
//   tap(send);
//   QVERIFY(TestKit::leaveBeforeAnswer(stack, clock));
//
// A folder's own kit (AccountTestKit, CashTestHelp, ...) adds what only its
// screens need on top of these, and never a copy of them.

#include "support/ManualClock.h"
#include "support/UiProbe.h"

#include "app/NavigationController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/StatusPresenter.h"
#include "net/UserDataHelp.h"
#include "platform/SettingsStore.h"
#include "sandbox/SandboxServer.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace TestKit {

// A merchant the sandbox knows (sandbox/fixtures/merchant): 10086 has a cash
// password and a certified legal person, 10088 is new and has neither.
struct Merchant
{
    qint64 id = 10086;
    // The merchant record's phone and shop name.
    QString phone = QStringLiteral("13800138000");
    QString name = QStringLiteral("澄禾体验店");
    // A sub-merchant: three tabs, no certification, no top-up or withdrawal.
    bool subMerchant = false;
    // The phone the device remembers ("userPhone") and the one signed in
    // with ("signedInPhone"), the gesture lock's name: both this one. Empty:
    // left as they are.
    QString devicePhone = {};
};

// The token the sandbox hands the merchant at sign-in.
inline QString tokenOf(qint64 merchantId)
{
    return QStringLiteral("sandbox-token-%1").arg(merchantId);
}

// The session a successful sign-in leaves: the merchant's id, token and
// record, and whether it is a sub-merchant. Everything else on the device
// stays; call resetDevice() first for a fresh one.
inline void signIn(const Merchant &merchant = {})
{
    UserDataHelp::setValue(QStringLiteral("merchantId"), QJsonValue(merchant.id));
    UserDataHelp::setValue(QStringLiteral("token"), QJsonValue(tokenOf(merchant.id)));
    UserDataHelp::setValue(QStringLiteral("merchantInfo"),
                           QJsonObject{{QStringLiteral("id"), merchant.id},
                                       {QStringLiteral("name"), merchant.name},
                                       {QStringLiteral("icon"), QString()},
                                       {QStringLiteral("phone"), merchant.phone},
                                       {QStringLiteral("isSubMerchant"), merchant.subMerchant}});
    UserDataHelp::setValue(QStringLiteral("merchantType"), QJsonValue(merchant.subMerchant));
    if (!merchant.devicePhone.isEmpty()) {
        UserDataHelp::setValue(QStringLiteral("userPhone"), QJsonValue(merchant.devicePhone));
        UserDataHelp::setValue(QStringLiteral("signedInPhone"), QJsonValue(merchant.devicePhone));
    }
}

// Takes off the window what an earlier step left over the screens: alerts
// (without running their actions) and overlays.
inline void clearScreen()
{
    while (AlertController *alert = AlertController::visibleAlert())
        alert->dismiss();
    LoadingOverlay::hideAllHUDsForView(nullptr, false);
}

// A clean device: nobody signed in, no settings kept from an earlier
// merchant, nothing left on the window by an earlier test: no alert,
// overlay, root turn or sheet (sheets leave with the old root), and a blank
// stack as the root until the test shows its own.
inline void resetDevice()
{
    clearScreen();
    if (Window *window = Window::keyWindow())
        qDeleteAll(window->findChildren<QLabel *>(QStringLiteral("rootTransition")));
    SettingsStore::clear();
    UiProbe::showRoot(new NavigationController(new ViewController));
}

// A test's start against the sandbox: nothing left on the window, the
// sandbox's overrides and requests of earlier tests forgotten, and the
// sandbox merchant signed in, on a clean device first when asked.
enum class Device { Kept, Fresh };
inline void startSignedIn(SandboxServer &sandbox, Device device = Device::Kept)
{
    clearScreen();
    sandbox.clearOverrides();
    sandbox.clearRequests();
    if (device == Device::Fresh)
        resetDevice();
    signIn();
}

// True once the six-box password entries show every typed digit as a dot
// (each digit is shown plainly for a moment first) and empty boxes plainly.
inline bool passwordBoxesSettled(QWidget *within)
{
    for (const QLineEdit *box : within->findChildren<QLineEdit *>()) {
        if (!box->objectName().startsWith(QLatin1String("passwordBox")) || !box->parent()->inherits("SixBoxPasswordView"))
            continue;
        if (box->echoMode() != (box->text().isEmpty() ? QLineEdit::Normal : QLineEdit::Password))
            return false;
    }
    return true;
}

// What a picture waits for beyond a still window (no push or pop sliding,
// no animation, no request under way).
struct Still
{
    // No overlay left: a success text of the step before has faded out.
    bool withoutOverlays = false;
    // Typed password digits shown as dots; off for a picture of the digit
    // that is still readable for a moment after it was typed.
    bool digitsHidden = true;
};

// Saves a picture of the widget (of the window when none is named) as
// <name>.png in the pictures folder ($APP_SCREENSHOT_DIR) once everything is
// still as `still` asks. Fails the running test when it cannot wait that
// long or the picture is empty or of one colour.
inline void render(QWidget *shown, const QString &name, Still still = {})
{
    QCoreApplication::processEvents();
    QVERIFY2(QTest::qWaitFor(
                 [shown] {
                     const QList<NavigationStack *> stacks = shown->window()->findChildren<NavigationStack *>();
                     return std::none_of(stacks.cbegin(), stacks.cend(),
                                         [](const NavigationStack *stack) { return stack->isTransitioning(); });
                 },
                 5000),
             qPrintable(name + QStringLiteral(": a push or pop never ended")));
    if (still.withoutOverlays)
        QVERIFY2(UiProbe::waitForNoOverlay(5000), qPrintable(name + QStringLiteral(": an overlay stays up")));
    QVERIFY2(UiProbe::waitForStillness(5000, shown), qPrintable(name + QStringLiteral(": never still")));
    if (still.digitsHidden)
        QVERIFY2(QTest::qWaitFor([shown] { return passwordBoxesSettled(shown->window()); }, 5000),
                 qPrintable(name + QStringLiteral(": password digits never turned into dots")));
    const QString path = UiProbe::saveScreenshot(shown, name);
    QVERIFY2(!path.isEmpty(), qPrintable(name));
    QVERIFY2(UiProbe::isPictureNonBlank(path), qPrintable(name));
}

inline void render(const QString &name, Still still = {})
{
    render(UiProbe::window(), name, still);
}

// A stack in the shown window whose root is a plain screen named "opener",
// for the screen under test to be pushed on.
inline NavigationController *openerStack()
{
    auto *opener = new ViewController;
    opener->setObjectName(QStringLiteral("opener"));
    auto *stack = new NavigationController(opener);
    UiProbe::showRoot(stack);
    return stack;
}

// The screen on top of `stack` when it is a `Screen`; nullptr otherwise
// (or for no stack).
template <typename Screen>
Screen *topAs(NavigationStack *stack)
{
    return stack ? qobject_cast<Screen *>(stack->topViewController()) : nullptr;
}

// The screens of `stack`, bottom first, by their names (their class names
// where they have none), for a failure message or a comparison.
inline QStringList stackNames(NavigationStack *nav)
{
    QStringList names;
    for (ViewController *vc : nav->viewControllers())
        names << (vc->objectName().isEmpty() ? QString::fromLatin1(vc->metaObject()->className()) : vc->objectName());
    return names;
}

// The late answer after leaving: the screen on top of `stack` has a request
// under way whose answer the sandbox holds back (an override's delayed());
// the merchant leaves the screen before it comes. Waits until the answer has
// come back and been let go and every delay it could have started has run
// out on the manual clock. True when nothing followed it: the stack holds
// just the screens below the one that left, no alert is up and the blocking
// overlay has gone. What went wrong is logged.
[[nodiscard]] inline bool leaveBeforeAnswer(NavigationStack *stack, ManualCountdownClock &clock)
{
    if (JYWNetworkingHelp::callsUnderWay() == 0) {
        qWarning("leaveBeforeAnswer: no request was under way when the screen left");
        return false;
    }
    const int below = int(stack->viewControllers().size()) - 1;
    stack->popViewControllerAnimated(false);
    if (!UiProbe::waitForStack(stack, below)) {
        qWarning("leaveBeforeAnswer: the screen did not leave");
        return false;
    }
    if (!QTest::qWaitFor([] { return JYWNetworkingHelp::callsUnderWay() == 0; }, 10000)) {
        qWarning("leaveBeforeAnswer: the late answer never came back");
        return false;
    }
    runOutScreenDelays(clock);
    bool calm = true;
    if (int(stack->viewControllers().size()) != below || stack->isTransitioning()) {
        qWarning("leaveBeforeAnswer: the late answer moved the stack to %d screens", int(stack->viewControllers().size()));
        calm = false;
    }
    if (AlertController *alert = AlertController::visibleAlert()) {
        qWarning("leaveBeforeAnswer: the late answer raised the alert \"%s\"", qPrintable(alert->message()));
        calm = false;
    }
    if (!QTest::qWaitFor([] { return !StatusPresenter::instance()->hasLoadingOverlay(); }, 5000)) {
        qWarning("leaveBeforeAnswer: an overlay stays up: %s", qPrintable(UiProbe::overlayTexts().join(u'|')));
        calm = false;
    }
    return calm;
}

[[nodiscard]] inline bool leaveBeforeAnswer(NavigationStack *stack, ManualClockScope &clock)
{
    return leaveBeforeAnswer(stack, clock.clock());
}

} // namespace TestKit
