#pragma once

#include "util/StartupCode.h"

#include <QLatin1String>

#include <functional>

class ViewController;

// Names of the gesture-lock and cash-password screens in the screen registry:
// other modules open them through CommonHelp with these (the cash-password
// flows through CashPasswordEntry).
namespace SecurityScreens {

inline constexpr QLatin1String storyboard("Installment");
// Gesture lock.
inline constexpr QLatin1String securityGestures("securityGesturesVC");
inline constexpr QLatin1String securityGesturesClass("SecurityGesturesViewController");
inline constexpr QLatin1String gestureClass("HZNGestureViewController");
inline constexpr QLatin1String gestureVerifyClass("HZNGestureVertifyViewController");
// Cash password.
inline constexpr QLatin1String cashPasswordMenuClass("UpdatePaymentPasswordListViewController");
inline constexpr QLatin1String originPaymentPassword("originPaymentPasswordVC");
inline constexpr QLatin1String paymentError("paymentErrorVC");
inline constexpr QLatin1String forgetPaymentPassword01("forgetPaymentPassword01VC");
inline constexpr QLatin1String setPaymentPassword("setPaymengtPasswordVC");


// Whether a gesture lock is set for the merchant on this device. The
// keychain is asked, which may run a local event loop: a caller checks that
// its screen is still there afterwards.
bool hasGestureLock();

// The gesture unlock screen ("安全手势"), pushed at once (without a slide) on
// the opener's stack, unless that stack shows one already. `onUnlocked` runs
// after the right pattern, once the unlock screen has left; with `onBack`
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
