#pragma once

#include <QLatin1String>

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

} // namespace SecurityScreens

// Registers the security screens under the names above, the cash-password
// ones included.
void registerSecurityScreens();
