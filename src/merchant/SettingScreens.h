#pragma once

#include "merchant/MeScreens.h"
#include "util/StartupCode.h"

#include <QString>

// The settings family in the registry: settings, contact us, about and the
// download QR code in the storyboard "Me", and the screens the app creates
// by class name (common problems, the invitation screens among them).
namespace SettingScreens {
inline const QString kStoryboard = MeScreens::kStoryboard;
inline const QString kSettingVC = QStringLiteral("settingVC");
inline const QString kContactUsVC = QStringLiteral("contactUsVC");
inline const QString kAboutVC = QStringLiteral("aboutVC");
inline const QString kQrCodeVC = QStringLiteral("qrCodeVC");
// Screens registered by class name.
inline const QString kSettingViewController = QStringLiteral("SettingViewController");
inline const QString kContactUsViewController = QStringLiteral("ContactUsViewController");
inline const QString kAboutViewController = QStringLiteral("AboutViewController");
inline const QString kQRCodeViewController = QStringLiteral("QRCodeViewController");
inline const QString kCommonProblemsViewController = QStringLiteral("CommonProblemsViewController");
inline const QString kInviteFriendsViewController = QStringLiteral("InviteFriendsViewController");
inline const QString kShareFriendViewController = QStringLiteral("ShareFriendViewController");
} // namespace SettingScreens

// Registers the settings family under the names above.
APP_STARTUP_CODE void registerSettingScreens();
