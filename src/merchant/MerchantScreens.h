#pragma once

#include "account/AccountScreens.h"
#include "app/AppScreenNames.h"
#include "money/MoneyScreens.h"
#include "util/StartupCode.h"

#include <QString>

class ViewController;

// The merchant workspace's screens in the registry, for its flows (home/,
// certification/, me/, messages/, settings/) and for other modules alike.
// The tab roots are the frame's names (AppScreenNames): the home tab in
// "Home", the certification, message and me tabs by class name.
namespace MerchantScreens {

// Home: the payment code beside the home tab, in AppScreenNames::kHomeStoryboard,
// and the data options editor by class name (CommonHelp::kClassNames).
inline const QString kMerchantQrCodeVC = QStringLiteral("merchantQrCodeVC");
inline const QString kReportSettingViewController = QStringLiteral("ReportSettingViewController");

// Certification: the legal-person and store forms with their read-only pages
// in MoneyScreens::kProductStoryboard ("Product", which money's card binding
// shares), and the map picker by class name.
inline const QString kIDCardVC = QStringLiteral("IDCardVC");
inline const QString kIDCardUpdateVC = QStringLiteral("IDCardUpdateVC");
inline const QString kStoreInformationVC = QStringLiteral("storeInformationVC");
inline const QString kStoreUpdateVC = QStringLiteral("storeUpdateVC");
inline const QString kMapViewController = QStringLiteral("MapViewController");

// Me: the profile, its one-field editor and the "更多服务" list in
// AccountScreens::kMeStoryboard ("Me", which the settings and the password
// change share).
inline const QString kPersonalInfoVC = QStringLiteral("personalInfoVC");
inline const QString kPersonalInputVC = QStringLiteral("personalInputVC");
inline const QString kMoreServicesVC = QStringLiteral("moreServicesVC");

// Messages: the message page, by class name.
inline const QString kInfoDetailViewController = QStringLiteral("InfoDetailViewController");

// Settings: settings, contact us, about and the download QR code in
// AccountScreens::kMeStoryboard. Common problems opens as a web page
// (WebPage); the invitation screens are not opened by any screen and are not
// registered.
inline const QString kSettingVC = QStringLiteral("settingVC");
inline const QString kContactUsVC = QStringLiteral("contactUsVC");
inline const QString kAboutVC = QStringLiteral("aboutVC");
inline const QString kQrCodeVC = QStringLiteral("qrCodeVC");

// Selects the certification tab of the tab bar the screen lives in, on its
// first page (the legal person). A sub-merchant has no such tab: nothing
// happens.
void showCertificationTab(ViewController *from);

} // namespace MerchantScreens

// Registers the merchant screens under the names above and those of
// AppScreenNames (replacing the placeholder tabs).
APP_STARTUP_CODE void registerMerchantScreens();
