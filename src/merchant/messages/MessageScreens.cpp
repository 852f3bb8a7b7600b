/*
 * Fills the screen registry with factories for the message centre and the message page, so either
 * screen can later be built from its name.
 */
#include "merchant/messages/MessageScreens.h"

#include "app/CommonHelp.h"
#include "merchant/messages/InfoCenterEditViewController.h"
#include "merchant/messages/InfoDetailViewController.h"

void registerMessageScreens()
{
    using namespace MessageScreens;
    CommonHelp::registerClass(AppScreenNames::kInfoCenterEditViewController, [] { return new InfoCenterEditViewController; });
    CommonHelp::registerClass(kInfoDetailViewController, [] { return new InfoDetailViewController; });
}
