/*
 * Registers the me tab by class name, plus the personal info, personal input and more-services
 * screens under the Me storyboard taken from AccountScreens. Each factory lambda returns a new
 * controller on every call.
 */
#include "merchant/MeScreens.h"

#include "app/CommonHelp.h"
#include "merchant/MeViewController.h"
#include "merchant/MoreServicesViewController.h"
#include "merchant/PersonalInfoViewController.h"
#include "merchant/PersonalInputViewController.h"

void registerMeScreens()
{
    using namespace MeScreens;
    const QString &storyboard = AccountScreens::kMeStoryboard;
    CommonHelp::registerClass(AppScreenNames::kMeViewController, [] { return new MeViewController; });
    CommonHelp::registerScreen(storyboard, kPersonalInfoVC, [] { return new PersonalInfoViewController; });
    CommonHelp::registerScreen(storyboard, kPersonalInputVC, [] { return new PersonalInputViewController; });
    CommonHelp::registerScreen(storyboard, kMoreServicesVC, [] { return new MoreServicesViewController; });
}
