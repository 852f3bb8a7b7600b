#include "merchant/SettingScreens.h"

#include "app/CommonHelp.h"
#include "merchant/CommonProblemsViewController.h"
#include "merchant/ContactUsViewController.h"
#include "merchant/InviteFriendsViewController.h"
#include "merchant/SettingViewController.h"
#include "merchant/ShareFriendViewController.h"

void registerSettingScreens()
{
    const QString me = QStringLiteral("Me");
    CommonHelp::registerScreen(me, QStringLiteral("settingVC"), [] { return new SettingViewController; });
    CommonHelp::registerScreen(me, QStringLiteral("contactUsVC"), [] { return new ContactUsViewController; });
    CommonHelp::registerClass(QStringLiteral("SettingViewController"), [] { return new SettingViewController; });
    CommonHelp::registerClass(QStringLiteral("ContactUsViewController"), [] { return new ContactUsViewController; });
    CommonHelp::registerClass(QStringLiteral("CommonProblemsViewController"),
                              [] { return new CommonProblemsViewController; });
    CommonHelp::registerClass(QStringLiteral("InviteFriendsViewController"),
                              [] { return new InviteFriendsViewController; });
    CommonHelp::registerClass(QStringLiteral("ShareFriendViewController"), [] { return new ShareFriendViewController; });
}
