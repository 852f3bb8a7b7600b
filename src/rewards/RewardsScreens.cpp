#include "rewards/RewardsScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "rewards/IntegralViewController.h"
#include "rewards/PrizeDetailsViewController.h"

using namespace RewardsScreens;

void registerRewardsScreens()
{
    // Delivery addresses and the area picker.

    // Points mall, prizes, points records.
    CommonHelp::registerScreen(kIntegralStoryboard, kIntegralMall, [] { return new IntegralViewController; });
    CommonHelp::registerScreen(kIntegralStoryboard, kPrizeDetails, [] { return new PrizeDetailsViewController; });
    MoreServices::addEntry({QStringLiteral("积分商城"), QStringLiteral("jifen"), kIntegralStoryboard, kIntegralMall});
}
