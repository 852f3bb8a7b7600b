#pragma once

// What the sign-in, registration and password tests share: the screens
// registered as at start-up, the app's status presenter, and the few moves a
// user makes (type, tap) plus what they see (overlays, the screen in front).
// A clean device and a signed-in merchant come from TestKit.

#include "account/AccountScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "app/PlaceholderScreens.h"
#include "app/TabBarController.h"
#include "net/UserDataHelp.h"
#include "support/AppSetUp.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

namespace AccountTestKit {

inline void setUpApp()
{
    registerPlaceholderScreens();
    registerAccountScreens();
    AppSetUp::installStatusPresenter();
}

// The picture of the root's page turn, while it runs.
inline QLabel *rootTransition()
{
    Window *window = Window::keyWindow();
    return window ? window->findChild<QLabel *>(QStringLiteral("rootTransition")) : nullptr;
}

template <typename Screen>
Screen *child(ViewController *screen, const char *name)
{
    auto *found = screen->findChild<Screen>(QString::fromLatin1(name));
    if (!found)
        qWarning("no child named %s", name);
    return found;
}

using UserMoves::overlayShown;
using UserMoves::settle;
using UserMoves::tap;
using UserMoves::type;

inline TabBarController *tabBarRoot()
{
    Window *window = Window::keyWindow();
    return window ? qobject_cast<TabBarController *>(window->rootViewController()) : nullptr;
}

inline NavigationController *stackRoot()
{
    Window *window = Window::keyWindow();
    return window ? qobject_cast<NavigationController *>(window->rootViewController()) : nullptr;
}

// A screen from the registry as the root of a new stack in the shown window.
template <typename Screen>
Screen *showAsRoot(const QString &storyboard, const QString &identifier)
{
    ViewController *screen = CommonHelp::viewControllerWithStoryboardName(storyboard, identifier);
    auto *typed = qobject_cast<Screen *>(screen);
    if (!typed) {
        qWarning("screen %s/%s is not of the expected class", qPrintable(storyboard), qPrintable(identifier));
        delete screen;
        return nullptr;
    }
    UiProbe::showRoot(new NavigationController(typed));
    return typed;
}

// The merchants the sandbox knows (see sandbox/fixtures/merchant/account).
inline const QString kMerchantPhone = QStringLiteral("13800138000");
inline const QString kSubMerchantPhone = QStringLiteral("13900139000");
inline const QString kNewMerchantPhone = QStringLiteral("13700137000");
inline const QString kPassword = QStringLiteral("abc12345");


// A sign-in starts the customer-service request that nothing waits for;
// lets it land before the next test counts requests.
inline bool customerServiceSettled()
{
    return !UserDataHelp::isLogin()
        || QTest::qWaitFor([] { return !UserDataHelp::getCustomerServicePhone().isEmpty(); }, 5000);
}

// True when no request reached the sandbox once the app's requests are all
// answered: the screen's own checks stopped it.
inline bool nothingSent(SandboxFixture &sandbox)
{
    return UserMoves::waitForNetworkQuiet() && sandbox->requests().isEmpty();
}

// A sign-in answer the screens take as a whole session.
inline QJsonObject sessionAnswer(qint64 merchantId, const QString &phone, bool subMerchant = false)
{
    return QJsonObject{
        {QStringLiteral("status"), 0},
        {QStringLiteral("des"), QString()},
        {QStringLiteral("merchantId"), merchantId},
        {QStringLiteral("token"), QStringLiteral("token-%1").arg(merchantId)},
        {QStringLiteral("version"), 1},
        {QStringLiteral("merchantInfo"),
         QJsonObject{{QStringLiteral("id"), merchantId},
                     {QStringLiteral("phone"), phone},
                     {QStringLiteral("icon"), QString()},
                     {QStringLiteral("msgCount"), 0},
                     {QStringLiteral("isSubMerchant"), subMerchant}}},
    };
}

// What a kept earlier merchant leaves on the device after signing out.
inline void keepEarlierMerchant(const QString &phone, const QString &image)
{
    UserDataHelp::setValue(QStringLiteral("userPhone"), phone);
    UserDataHelp::setValue(QStringLiteral("merchantImage"), image);
}

} // namespace AccountTestKit
