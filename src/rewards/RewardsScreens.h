#pragma once

#include "util/StartupCode.h"

#include <QString>

// The points mall and the delivery addresses in the registry. Other modules
// open them only under these names.
namespace RewardsScreens {

// Delivery addresses and the area picker.
// The address form, registered by class name; the points mall opens it with
// its prize types.
inline const QString kAddAddressClass = QStringLiteral("AddAddressViewController");
// The address list ("收货地址" in 更多服务), registered by class name.
inline const QString kDeliveryAddressClass = QStringLiteral("DeliveryAddressViewController");

// Points mall, prizes, points records.
// The mall's storyboard: the mall itself and the prize details.
inline const QString kIntegralStoryboard = QStringLiteral("Integral");
inline const QString kIntegralMall = QStringLiteral("IntegralViewController");
inline const QString kPrizeDetails = QStringLiteral("PrizeVC");

} // namespace RewardsScreens

// Registers the rewards screens under the names above and adds their rows to
// the "更多服务" list.
APP_STARTUP_CODE void registerRewardsScreens();
