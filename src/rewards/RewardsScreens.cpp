#include "rewards/RewardsScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"

using namespace RewardsScreens;

void registerRewardsScreens()
{
    // Delivery addresses and the area picker.

    // Points mall, prizes, points records.
}
