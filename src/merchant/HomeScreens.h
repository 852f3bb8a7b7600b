#pragma once

#include <QString>

// The home tab's screens in the registry: the storyboard "Home".
namespace HomeScreens {
inline const QString kStoryboard = QStringLiteral("Home");
inline const QString kHome = QStringLiteral("homeVC");
inline const QString kMerchantQrCode = QStringLiteral("merchantQrCodeVC");
} // namespace HomeScreens

// Registers the home tab and the payment-code screen (replacing the
// placeholder home tab).
void registerHomeScreens();
