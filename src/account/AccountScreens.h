#pragma once

#include "app/AppScreenNames.h"
#include "util/StartupCode.h"

#include <QLatin1String>

// Names of the sign-in, registration and password screens in the screen
// registry: other modules open them through CommonHelp with these.
namespace AccountScreens {

inline constexpr QLatin1String storyboard = AppScreenNames::loginStoryboard;
inline constexpr QLatin1String login = AppScreenNames::login;
inline constexpr QLatin1String registration = AppScreenNames::registration;
inline constexpr QLatin1String findPassword01("findPassword01VC");
inline constexpr QLatin1String findPassword02("findPassword02VC");
// The profile opens the password change from its own storyboard.
inline constexpr QLatin1String meStoryboard("Me");
inline constexpr QLatin1String updatePassword("updatePasswordVC");

} // namespace AccountScreens

// Registers the sign-in, registration and password screens under the names
// above.
APP_STARTUP_CODE void registerAccountScreens();
