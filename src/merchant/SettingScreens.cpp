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
    const QString me = QStringLiteral("Me");
    CommonHelp::registerScreen(me, QStringLiteral("settingVC"), [] { return new SettingViewController; });
    CommonHelp::registerScreen(me, QStringLiteral("contactUsVC"), [] { return new ContactUsViewController; });
    CommonHelp::registerScreen(me, QStringLiteral("aboutVC"), [] { return new AboutViewController; });
    CommonHelp::registerScreen(me, QStringLiteral("qrCodeVC"), [] { return new QRCodeViewController; });
    CommonHelp::registerClass(QStringLiteral("AboutViewController"), [] { return new AboutViewController; });
    CommonHelp::registerClass(QStringLiteral("QRCodeViewController"), [] { return new QRCodeViewController; });
    CommonHelp::registerClass(QStringLiteral("SettingViewController"), [] { return new SettingViewController; });
    CommonHelp::registerClass(QStringLiteral("ContactUsViewController"), [] { return new ContactUsViewController; });
    CommonHelp::registerClass(QStringLiteral("CommonProblemsViewController"),
                              [] { return new CommonProblemsViewController; });
    CommonHelp::registerClass(QStringLiteral("InviteFriendsViewController"),
                              [] { return new InviteFriendsViewController; });
    CommonHelp::registerClass(QStringLiteral("ShareFriendViewController"), [] { return new ShareFriendViewController; });
}
