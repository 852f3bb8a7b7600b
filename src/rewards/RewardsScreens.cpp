#include "rewards/RewardsScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "rewards/AddAddressViewController.h"
#include "rewards/DeliveryAddressViewController.h"
#include "rewards/IntegralViewController.h"
#include "rewards/PrizeDetailsViewController.h"

using namespace RewardsScreens;

void registerRewardsScreens()
{
    // Delivery addresses and the area picker.
    CommonHelp::registerClass(kAddAddressClass, [] { return new AddAddressViewController; });
    CommonHelp::registerClass(kDeliveryAddressClass, [] { return new DeliveryAddressViewController; });
    MoreServices::addEntry({QStringLiteral("收货地址"), QStringLiteral("dizhi"), QString(),
                            kDeliveryAddressClass});

    // Points mall, prizes, points records.
    CommonHelp::registerScreen(kIntegralStoryboard, kIntegralMall, [] { return new IntegralViewController; });
    CommonHelp::registerScreen(kIntegralStoryboard, kPrizeDetails, [] { return new PrizeDetailsViewController; });
    MoreServices::addEntry({QStringLiteral("积分商城"), QStringLiteral("jifen"), kIntegralStoryboard, kIntegralMall});
}
