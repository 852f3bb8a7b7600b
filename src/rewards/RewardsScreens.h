#pragma once

#include "util/StartupCode.h"

#include <QString>

class GoodsModel;
class PrizeDetailsViewController;
class ViewController;

// The points mall and the delivery addresses in the registry. Other modules
// open them only under these names.
namespace RewardsScreens {

// Delivery addresses, by class name (CommonHelp::kClassNames).
// The address list ("收货地址" in 更多服务) and the address form.
inline const QString kDeliveryAddressViewController = QStringLiteral("DeliveryAddressViewController");
inline const QString kAddAddressViewController = QStringLiteral("AddAddressViewController");

// Points mall, prizes, points records.
// The mall's storyboard: the mall itself and the prize details.
inline const QString kIntegralStoryboard = QStringLiteral("Integral");
inline const QString kIntegralViewController = QStringLiteral("IntegralViewController");
inline const QString kPrizeVC = QStringLiteral("PrizeVC");
// By class name: the mall's lists and records, and the prize's address
// confirmation, chooser and form ("修改收货地址").
inline const QString kMoreIntegralViewController = QStringLiteral("MoreIntegralViewController");
inline const QString kLotteryViewController = QStringLiteral("LotteryViewController");
inline const QString kScoreViewController = QStringLiteral("ScoreViewController");
inline const QString kMePrizeListViewController = QStringLiteral("MePrizeListViewController");
inline const QString kAddressChooseCompleteViewController = QStringLiteral("AddressChooseCompleteViewController");
inline const QString kSelectedAddressViewController = QStringLiteral("SelectedAddressViewController");
inline const QString kAddPrizeAddressViewController = QStringLiteral("AddPrizeAddressViewController");

// Pushes the prize details ("奖品详情") of the goods on the opener's stack:
// how the mall's lists and previews open a prize. Null when it cannot be
// shown (no opener or stack).
PrizeDetailsViewController *openPrizeDetails(ViewController *opener, const GoodsModel &goods);

} // namespace RewardsScreens

// Registers the rewards screens under the names above and adds their rows to
// the "更多服务" list.
APP_STARTUP_CODE void registerRewardsScreens();
