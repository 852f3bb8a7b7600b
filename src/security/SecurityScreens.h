#pragma once

#include "security/GestureLock.h"
#include "util/StartupCode.h"

#include <QString>

#include <functional>

class QObject;
class ViewController;

// Names of the gesture-lock and cash-password screens in the screen registry:
// other modules open them through CommonHelp with these (the cash-password
// flows through CashPasswordEntry).
namespace SecurityScreens {

// The storyboard of the cash-password screens, which the credit module's
// scanner, credit limit and loan screens share.
inline const QString kInstallmentStoryboard = QStringLiteral("Installment");
// Gesture lock.
inline const QString kSecurityGesturesVC = QStringLiteral("securityGesturesVC");
// By class name (CommonHelp::kClassNames).
inline const QString kHZNGestureViewController = QStringLiteral("HZNGestureViewController");
inline const QString kHZNGestureVertifyViewController = QStringLiteral("HZNGestureVertifyViewController");
// Cash password.
inline const QString kUpdatePaymentPasswordListViewController = QStringLiteral("UpdatePaymentPasswordListViewController");
inline const QString kOriginPaymentPasswordVC = QStringLiteral("originPaymentPasswordVC");
inline const QString kPaymentErrorVC = QStringLiteral("paymentErrorVC");
inline const QString kForgetPaymentPassword01VC = QStringLiteral("forgetPaymentPassword01VC");
inline const QString kSetPaymengtPasswordVC = QStringLiteral("setPaymengtPasswordVC");


// GestureLock and whenGestureLockKnown (GestureLock.h): what the keychain
// says of the gesture lock, the one way other modules ask.

// The gesture unlock screen ("安全手势"), pushed at once (without a slide) on
// the opener's stack, unless that stack shows one already. It covers the
// stack, and every sheet and notice of the window, from the push on: it
// reads the lock itself and leaves by itself when none is set; while the
// keychain has not answered, or could not be read, it takes no drawing
// (it says why, with a retry). `onUnlocked` runs after the right pattern
// (or when no lock is set), once the unlock screen has left; with `onBack`
// the screen offers a back item that runs it. False when nothing was pushed.
bool openGestureUnlock(ViewController *opener, std::function<void()> onUnlocked = {},
                       std::function<void()> onBack = {});

// Who opens the cash-password flows. The profile treats a 700001 answer as
// "a password exists" (it opens the menu, which then explains); the
// instalment payment asks the instalment server; the bill detail and the
// withdrawal ask the merchant server.
enum class CashPasswordCaller { Payment, Profile, Instalment };

// The one way into the cash-password flows from another module ("忘记密码",
// "重置密码"): asks account/checkPayword, then pushes the cash-password menu
// when a cash password exists, otherwise the SMS-code screen of a first
// password. Nothing is pushed when the opener is gone by then.
void checkPaywordAndOpen(ViewController *opener, CashPasswordCaller caller);

} // namespace SecurityScreens

// Registers the security screens under the names above, the cash-password
// ones included.
APP_STARTUP_CODE void registerSecurityScreens();
