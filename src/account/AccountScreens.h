#pragma once

#include "app/AppScreenNames.h"
#include "util/StartupCode.h"

#include <QString>

// Names of the password screens in the screen registry (the sign-in and the
// registration are the frame's: AppScreenNames): other modules open them
// through CommonHelp with these.
namespace AccountScreens {

// In AppScreenNames::kLoginOrRegisterStoryboard.
inline const QString kFindPassword01VC = QStringLiteral("findPassword01VC");
inline const QString kFindPassword02VC = QStringLiteral("findPassword02VC");
// The storyboard of the profile, the settings and the password change.
inline const QString kMeStoryboard = QStringLiteral("Me");
inline const QString kUpdatePasswordVC = QStringLiteral("updatePasswordVC");

} // namespace AccountScreens

// Registers the sign-in, registration and password screens under the names
// above and those of AppScreenNames.
APP_STARTUP_CODE void registerAccountScreens();
