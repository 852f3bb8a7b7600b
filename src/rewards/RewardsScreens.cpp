#include "rewards/RewardsScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "rewards/AddAddressViewController.h"

using namespace RewardsScreens;

void registerRewardsScreens()
{
    // Delivery addresses and the area picker.
    CommonHelp::registerClass(kAddAddressClass, [] { return new AddAddressViewController; });

    // Points mall, prizes, points records.
}
