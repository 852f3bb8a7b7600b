#include "merchant/MeScreens.h"

#include "app/CommonHelp.h"
#include "merchant/MeViewController.h"
#include "merchant/MoreServicesViewController.h"
#include "merchant/PersonalInfoViewController.h"
#include "merchant/PersonalInputViewController.h"

void registerMeScreens()
{
    CommonHelp::registerClass(QStringLiteral("MeViewController"), [] { return new MeViewController; });
    const QString me = QStringLiteral("Me");
    CommonHelp::registerScreen(me, QStringLiteral("personalInfoVC"), [] { return new PersonalInfoViewController; });
    CommonHelp::registerScreen(me, QStringLiteral("personalInputVC"), [] { return new PersonalInputViewController; });
    CommonHelp::registerScreen(me, QStringLiteral("moreServicesVC"), [] { return new MoreServicesViewController; });
}
