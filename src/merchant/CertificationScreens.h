#pragma once

#include "app/AppScreenNames.h"
#include "util/StartupCode.h"

#include <QString>

// The certification screens: the tab, the legal-person and store forms with
// their read-only pages, and the map picker.
namespace CertificationScreens {
// The tab's root and the map picker, by class name.
inline const QString kProductViewController = AppScreenNames::certificationClass;
inline const QString kMapViewController = QStringLiteral("MapViewController");
// The storyboard the certification screens (and money's card binding) live in.
inline const QString kStoryboard = QStringLiteral("Product");
inline const QString kIDCardVC = QStringLiteral("IDCardVC");
inline const QString kIDCardUpdateVC = QStringLiteral("IDCardUpdateVC");
inline const QString kStoreInformationVC = QStringLiteral("storeInformationVC");
inline const QString kStoreUpdateVC = QStringLiteral("storeUpdateVC");
} // namespace CertificationScreens

// Registers the certification screens under the names above.
APP_STARTUP_CODE void registerCertificationScreens();
