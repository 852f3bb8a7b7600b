#include "rewards/RewardsScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "rewards/AddAddressViewController.h"
#include "rewards/DeliveryAddressViewController.h"

using namespace RewardsScreens;

void registerRewardsScreens()
{
    // Delivery addresses and the area picker.
    CommonHelp::registerClass(kAddAddressClass, [] { return new AddAddressViewController; });
    CommonHelp::registerClass(kDeliveryAddressClass, [] { return new DeliveryAddressViewController; });
    MoreServices::addEntry({QStringLiteral("收货地址"), QStringLiteral("pic_pin_serach_MapModel"), QString(),
                            kDeliveryAddressClass});

    // Points mall, prizes, points records.
}
