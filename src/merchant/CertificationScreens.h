#pragma once

#include <QString>

// The certification screens: the tab, the legal-person and store forms with
// their read-only pages, and the map picker.
namespace CertificationScreens {
// The storyboard the certification screens (and the card binding) live in.
inline const QString kStoryboard = QStringLiteral("Product");
inline const QString kIDCardVC = QStringLiteral("IDCardVC");
inline const QString kIDCardUpdateVC = QStringLiteral("IDCardUpdateVC");
inline const QString kStoreInformationVC = QStringLiteral("storeInformationVC");
inline const QString kStoreUpdateVC = QStringLiteral("storeUpdateVC");
inline const QString kBoundCardVC1 = QStringLiteral("BoundCardVC1");
} // namespace CertificationScreens

void registerCertificationScreens();
