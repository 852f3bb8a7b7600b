#pragma once

#include "account/AccountScreens.h"
#include "app/AppScreenNames.h"
#include "util/StartupCode.h"

#include <QString>

// The me tab and the profile in the registry: the tab's root by class name
// (AppScreenNames::kMeViewController), the profile, its one-field editor and
// the "更多服务" list in AccountScreens::kMeStoryboard ("Me", which the
// settings and the password change share).
namespace MeScreens {
inline const QString kPersonalInfoVC = QStringLiteral("personalInfoVC");
inline const QString kPersonalInputVC = QStringLiteral("personalInputVC");
inline const QString kMoreServicesVC = QStringLiteral("moreServicesVC");
} // namespace MeScreens

// Registers the me tab and the profile under the names above.
APP_STARTUP_CODE void registerMeScreens();
