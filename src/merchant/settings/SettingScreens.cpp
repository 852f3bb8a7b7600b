/*
 * Puts the four settings-family screens into the screen registry under the Me storyboard, binding
 * each name to a factory.
 */
#include "merchant/settings/SettingScreens.h"

#include "app/CommonHelp.h"
#include "merchant/settings/AboutViewController.h"
#include "merchant/settings/ContactUsViewController.h"
#include "merchant/settings/QRCodeViewController.h"
#include "merchant/settings/SettingViewController.h"

void registerSettingScreens()
{
    using namespace SettingScreens;
    const QString &storyboard = AccountScreens::kMeStoryboard;
    // Each factory call makes a new screen with no parent.
    CommonHelp::registerScreen(storyboard, kSettingVC, [] { return new SettingViewController; });
    CommonHelp::registerScreen(storyboard, kContactUsVC, [] { return new ContactUsViewController; });
    CommonHelp::registerScreen(storyboard, kAboutVC, [] { return new AboutViewController; });
    CommonHelp::registerScreen(storyboard, kQrCodeVC, [] { return new QRCodeViewController; });
}
