#pragma once

#include "app/AppScreenNames.h"
#include "util/StartupCode.h"

#include <QString>

// The home tab's screens in the registry: the tab itself
// (AppScreenNames::kHomeStoryboard / kHomeVC), the payment code beside it and
// the data options editor.
namespace HomeScreens {
inline const QString kMerchantQrCodeVC = QStringLiteral("merchantQrCodeVC");
// By class name (CommonHelp::kClassNames).
inline const QString kReportSettingViewController = QStringLiteral("ReportSettingViewController");
} // namespace HomeScreens

// Registers the home tab, the payment-code screen and the data options
// editor (replacing the placeholder home tab).
APP_STARTUP_CODE void registerHomeScreens();
