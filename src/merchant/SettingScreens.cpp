#include "merchant/SettingScreens.h"

#include "app/CommonHelp.h"
#include "merchant/AboutViewController.h"
#include "merchant/CommonProblemsViewController.h"
#include "merchant/ContactUsViewController.h"
#include "merchant/InviteFriendsViewController.h"
#include "merchant/QRCodeViewController.h"
#include "merchant/SettingViewController.h"
#include "merchant/ShareFriendViewController.h"

void registerSettingScreens()
{
    using namespace SettingScreens;
    CommonHelp::registerScreen(kStoryboard, kSettingVC, [] { return new SettingViewController; });
    CommonHelp::registerScreen(kStoryboard, kContactUsVC, [] { return new ContactUsViewController; });
    CommonHelp::registerScreen(kStoryboard, kAboutVC, [] { return new AboutViewController; });
    CommonHelp::registerScreen(kStoryboard, kQrCodeVC, [] { return new QRCodeViewController; });
    CommonHelp::registerClass(kAboutViewController, [] { return new AboutViewController; });
    CommonHelp::registerClass(kQRCodeViewController, [] { return new QRCodeViewController; });
    CommonHelp::registerClass(kSettingViewController, [] { return new SettingViewController; });
    CommonHelp::registerClass(kContactUsViewController, [] { return new ContactUsViewController; });
    CommonHelp::registerClass(kCommonProblemsViewController, [] { return new CommonProblemsViewController; });
    CommonHelp::registerClass(kInviteFriendsViewController, [] { return new InviteFriendsViewController; });
    CommonHelp::registerClass(kShareFriendViewController, [] { return new ShareFriendViewController; });
}
