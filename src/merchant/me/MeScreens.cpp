/*
 * Fills the screen registry at startup with the me tab and its screens, each registered with a
 * factory that builds a new instance.
 */
#include "merchant/me/MeScreens.h"

#include "app/CommonHelp.h"
#include "merchant/me/MeViewController.h"
#include "merchant/me/MoreServicesViewController.h"
#include "merchant/me/PersonalInfoViewController.h"
#include "merchant/me/PersonalInputViewController.h"

void registerMeScreens()
{
    using namespace MeScreens;
    const QString &storyboard = AccountScreens::kMeStoryboard;
    // The tab's root is registered by class name alone, while the three screens below are
    // registered under the shared Me storyboard.
    CommonHelp::registerClass(AppScreenNames::kMeViewController, [] { return new MeViewController; });
    CommonHelp::registerScreen(storyboard, kPersonalInfoVC, [] { return new PersonalInfoViewController; });
    CommonHelp::registerScreen(storyboard, kPersonalInputVC, [] { return new PersonalInputViewController; });
    CommonHelp::registerScreen(storyboard, kMoreServicesVC, [] { return new MoreServicesViewController; });
}
