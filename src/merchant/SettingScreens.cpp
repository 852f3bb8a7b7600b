/*
 * Registers settings, contact us, about and the download QR code screen under the Me storyboard
 * from AccountScreens. Each factory lambda returns a new controller per call.
 */
#include "merchant/SettingScreens.h"

#include "app/CommonHelp.h"
#include "merchant/AboutViewController.h"
#include "merchant/ContactUsViewController.h"
#include "merchant/QRCodeViewController.h"
#include "merchant/SettingViewController.h"

void registerSettingScreens()
{
    using namespace SettingScreens;
    const QString &storyboard = AccountScreens::kMeStoryboard;
    CommonHelp::registerScreen(storyboard, kSettingVC, [] { return new SettingViewController; });
    CommonHelp::registerScreen(storyboard, kContactUsVC, [] { return new ContactUsViewController; });
    CommonHelp::registerScreen(storyboard, kAboutVC, [] { return new AboutViewController; });
    CommonHelp::registerScreen(storyboard, kQrCodeVC, [] { return new QRCodeViewController; });
}
