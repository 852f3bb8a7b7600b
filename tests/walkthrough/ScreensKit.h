#pragma once

// What the walkthrough's screen tests share: every screen of the app
// registered and its status presenter installed, as at start-up; a clean
// device with the sandbox merchant signed in before each test; and a
// screen pushed over an opener in the shown window.

#include "support/AppSetUp.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "AppScreens.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "controls/HZNAlertController.h"
#include "ui/SheetHost.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <type_traits>

namespace ScreensKit {

inline void setUpApp()
{
    registerAppScreens();
    AppSetUp::installStatusPresenter();
}

// As setUpApp, the app newer than the store's: the home tab offers no
// update over the alerts and screens a test looks for.
inline void setUpAppNewerThanTheStore()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.9"));
    setUpApp();
}

// Before a test that signs in by itself: a clean device, the sandbox as it
// starts.
inline void startSignedOut(SandboxFixture &sandbox)
{
    TestKit::resetDevice();
    sandbox->clearOverrides();
    sandbox->clearRequests();
}

// Before a test: a clean device, the merchant signed in, the sandbox as it
// starts.
inline void start(SandboxFixture &sandbox, const TestKit::Merchant &merchant = {})
{
    TestKit::resetDevice();
    TestKit::signIn(merchant);
    sandbox->clearOverrides();
    sandbox->clearRequests();
}

// After a test: false when a request was still under way; the window is
// left clear either way.
inline bool finish()
{
    const bool quiet = UserMoves::waitForNetworkQuiet();
    TestKit::clearScreen();
    return quiet;
}

using TestKit::openerStack;

// The screen pushed over the stack's top and come to rest; null (and the
// screen gone) when it is not a Screen or did not settle.
template <typename Screen>
Screen *push(NavigationStack *stack, ViewController *screen)
{
    auto *typed = qobject_cast<Screen *>(screen);
    if (!typed) {
        delete screen;
        return nullptr;
    }
    const int depth = int(stack->viewControllers().size());
    stack->pushViewController(typed, false);
    return UserMoves::settle(stack, depth + 1) ? typed : nullptr;
}

// The registered screen, handed its arguments by `set`, pushed over a new
// opener stack and come to rest with its first requests answered; null
// when it is not a Screen or did not settle.
template <typename Screen = ViewController>
Screen *open(const QString &storyboard, const QString &identifier,
             const std::type_identity_t<std::function<void(Screen *)>> &set = {})
{
    NavigationController *stack = openerStack();
    auto *screen = qobject_cast<Screen *>(CommonHelp::viewControllerWithStoryboardName(storyboard, identifier));
    if (!screen)
        return nullptr;
    if (set)
        set(screen);
    return push<Screen>(stack, screen) && UserMoves::waitForNetworkQuiet() ? screen : nullptr;
}

// A bill that waits for the merchant's decision on a refund.
inline QJsonObject refundBill()
{
    using namespace Qt::StringLiterals;
    return {{u"id"_s, 4242}, {u"status"_s, 3}, {u"money"_s, 123456}, {u"userName"_s, u"王小明"_s},
            {u"userPhone"_s, u"13812345678"_s}, {u"createTime"_s, u"2026-11-28 09:00:16"_s},
            {u"reason"_s, u"重复付款"_s}};
}

// The card of that name up on the window (not on its way out), or null.
inline HZNAlertController *card(const QString &name)
{
    for (HZNAlertController *shown : Window::keyWindow()->findChildren<HZNAlertController *>(name)) {
        if (shown->isVisible() && !SheetHost::isHiding(shown))
            return shown;
    }
    return nullptr;
}

inline bool waitForCard(const QString &name)
{
    return QTest::qWaitFor([&] { return card(name) != nullptr; }, 5000);
}

} // namespace ScreensKit
