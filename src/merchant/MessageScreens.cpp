/*
 * Registers the message centre (the message tab's root) and the message detail screen by class
 * name. Each factory returns a new controller per call.
 */
#include "merchant/MessageScreens.h"

#include "app/CommonHelp.h"
#include "merchant/InfoCenterEditViewController.h"
#include "merchant/InfoDetailViewController.h"

void registerMessageScreens()
{
    using namespace MessageScreens;
    CommonHelp::registerClass(AppScreenNames::kInfoCenterEditViewController, [] { return new InfoCenterEditViewController; });
    CommonHelp::registerClass(kInfoDetailViewController, [] { return new InfoDetailViewController; });
}
