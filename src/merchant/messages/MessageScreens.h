#pragma once

#include "app/AppScreenNames.h"
#include "util/StartupCode.h"

#include <QString>

// The message centre (the message tab's root,
// AppScreenNames::kInfoCenterEditViewController) and the message page in the
// registry, both by class name.
namespace MessageScreens {
inline const QString kInfoDetailViewController = QStringLiteral("InfoDetailViewController");
} // namespace MessageScreens

// Registers the message screens under the names above.
APP_STARTUP_CODE void registerMessageScreens();
