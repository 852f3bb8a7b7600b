#pragma once

#include "NumberPadTouch.h"

// Shared by the cash-password tests: the app's screens and status presenter
// as at start-up, and the moves a merchant makes on these screens (digits on
// the number pad, taps, fields); a clean device and a signed-in merchant
// come from TestKit.

#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "controls/HZNNumberButton.h"
#include "controls/HZNNumberPad.h"
#include "net/UserDataHelp.h"
#include "security/GestureStore.h"
#include "security/SecurityScreens.h"
#include "support/AppSetUp.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>

namespace CashTestHelp {

// The sandbox merchants: one with a cash password and a certified legal
// person, one new merchant with neither.
inline constexpr int kMerchantWithPassword = 10086;
inline constexpr int kNewMerchant = 10088;
inline const QString kCertifiedIdCard = QStringLiteral("11010519491231002X");
inline const QString kOldPassword = QStringLiteral("123456");

inline void setUpApp()
{
    registerSecurityScreens();
    // The sign-in screen lives in another module; a stand-in shows where
    // sign-out lands.
    CommonHelp::replaceScreen(QStringLiteral("LoginOrRegister"), QStringLiteral("loginVC"), [] {
        auto *vc = new ViewController;
        vc->setObjectName(QStringLiteral("loginVC"));
        return vc;
    });
    AppSetUp::installStatusPresenter();
}

// A phone number of this run only: the gesture pattern is kept in the real
// keychain under the phone, and test executables may share one keyring.
inline QString uniquePhone()
{
    return QStringLiteral("1%1").arg(QRandomGenerator::global()->bounded(1000000000, 2000000000), 10, 10,
                                     QLatin1Char('0'));
}

inline void setGestureStored(bool stored)
{
    GestureStore::save(stored ? QStringLiteral("14789") : QString(),
                                    HZNCircleViewConst::gestureFinalSaveKey());
}

// A stack in the shown window holding `depth` plain screens; the last one,
// named "opener", is the screen that starts a road.
inline NavigationController *stackWithOpener(int depth, ViewController **opener)
{
    auto *root = new ViewController;
    root->setObjectName(depth == 1 ? QStringLiteral("opener") : QStringLiteral("screen0"));
    auto *nav = new NavigationController(root);
    for (int i = 1; i < depth; ++i) {
        auto *vc = new ViewController;
        vc->setObjectName(i == depth - 1 ? QStringLiteral("opener") : QStringLiteral("screen%1").arg(i));
        nav->pushViewController(vc, false);
    }
    UiProbe::showRoot(nav);
    *opener = nav->topViewController();
    return nav;
}

using UserMoves::overlayShown;
using UserMoves::settle;
using UserMoves::tap;
using UserMoves::type;
using UserMoves::waitForRequests;

using TestKit::stackNames;
using TestKit::topAs;


inline bool signedOutToLogin()
{
    if (UserDataHelp::isLogin())
        return false;
    Window *window = Window::keyWindow();
    auto *root = window ? qobject_cast<NavigationStack *>(window->rootViewController()) : nullptr;
    return root && root->topViewController()
           && root->topViewController()->objectName() == QLatin1String("loginVC");
}

} // namespace CashTestHelp
