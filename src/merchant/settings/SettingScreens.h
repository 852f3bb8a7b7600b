#pragma once

#include "account/AccountScreens.h"
#include "util/StartupCode.h"

#include <QString>

// The settings family in the registry: settings, contact us, about and the
// download QR code in AccountScreens::kMeStoryboard ("Me"). Common problems
// opens as a web page (WebPage); the invitation screens are not opened by
// any screen and are not registered.
namespace SettingScreens {
inline const QString kSettingVC = QStringLiteral("settingVC");
inline const QString kContactUsVC = QStringLiteral("contactUsVC");
inline const QString kAboutVC = QStringLiteral("aboutVC");
inline const QString kQrCodeVC = QStringLiteral("qrCodeVC");
} // namespace SettingScreens

// Registers the settings family under the names above.
APP_STARTUP_CODE void registerSettingScreens();
