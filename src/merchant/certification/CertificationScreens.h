#pragma once

#include "app/AppScreenNames.h"
#include "money/MoneyScreens.h"
#include "util/StartupCode.h"

#include <QString>

// The certification screens: the tab (AppScreenNames::kProductViewController,
// by class name), the legal-person and store forms with their read-only pages
// in MoneyScreens::kProductStoryboard ("Product", which money's card binding
// shares), and the map picker.
namespace CertificationScreens {
inline const QString kIDCardVC = QStringLiteral("IDCardVC");
inline const QString kIDCardUpdateVC = QStringLiteral("IDCardUpdateVC");
inline const QString kStoreInformationVC = QStringLiteral("storeInformationVC");
inline const QString kStoreUpdateVC = QStringLiteral("storeUpdateVC");
// By class name (CommonHelp::kClassNames).
inline const QString kMapViewController = QStringLiteral("MapViewController");
} // namespace CertificationScreens

// Registers the certification screens under the names above.
APP_STARTUP_CODE void registerCertificationScreens();
