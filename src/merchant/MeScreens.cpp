#include "merchant/MeScreens.h"

#include "app/CommonHelp.h"
#include "merchant/MeViewController.h"
#include "merchant/MoreServicesViewController.h"
#include "merchant/PersonalInfoViewController.h"
#include "merchant/PersonalInputViewController.h"

void registerMeScreens()
{
    using namespace MeScreens;
    CommonHelp::registerClass(kMeViewController, [] { return new MeViewController; });
    CommonHelp::registerScreen(kStoryboard, kPersonalInfoVC, [] { return new PersonalInfoViewController; });
    CommonHelp::registerScreen(kStoryboard, kPersonalInputVC, [] { return new PersonalInputViewController; });
    CommonHelp::registerScreen(kStoryboard, kMoreServicesVC, [] { return new MoreServicesViewController; });
}
