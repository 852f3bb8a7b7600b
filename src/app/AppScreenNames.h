#pragma once

#include <QLatin1String>

// The registered screens the frame itself asks for: the roots of the tabs and
// the sign-in entry. The modules that own them register them under these
// names (their <Module>Screens.h refer to these constants).
namespace AppScreenNames {

inline constexpr QLatin1String loginStoryboard("LoginOrRegister");
inline constexpr QLatin1String login("loginVC");
inline constexpr QLatin1String registration("registerVC");

inline constexpr QLatin1String homeStoryboard("Home");
inline constexpr QLatin1String home("homeVC");
// Tabs created by class name.
inline constexpr QLatin1String certificationClass("ProductViewController");
inline constexpr QLatin1String messagesClass("InfoCenterEditViewController");
inline constexpr QLatin1String meClass("MeViewController");

} // namespace AppScreenNames
