#pragma once

#include "app/AppScreenNames.h"
#include "util/StartupCode.h"

#include <QString>

// The home tab's screens in the registry: the storyboard "Home".
namespace HomeScreens {
inline const QString kStoryboard = AppScreenNames::homeStoryboard;
inline const QString kHome = AppScreenNames::home;
inline const QString kMerchantQrCode = QStringLiteral("merchantQrCodeVC");
} // namespace HomeScreens

// Registers the home tab and the payment-code screen (replacing the
// placeholder home tab).
APP_STARTUP_CODE void registerHomeScreens();
