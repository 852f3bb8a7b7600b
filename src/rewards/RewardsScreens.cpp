/*
 * Wires the rewards screens into the shared registry. registerRewardsScreens maps each screen name
 * to a factory: the mall and the prize details under the Integral storyboard, and the rest by
 * class name. It also adds the address list and points mall rows to the more-services list.
 * openPrizeDetails opens the registered prize details screen by its storyboard name and hands it
 * the goods through a setup callback.
 */
#include "rewards/RewardsScreens.h"

#include "app/CommonHelp.h"
#include "app/MoreServices.h"
#include "rewards/addresses/AddAddressViewController.h"
#include "rewards/prize/AddPrizeAddressViewController.h"
#include "rewards/prize/AddressChooseCompleteViewController.h"
#include "rewards/addresses/DeliveryAddressViewController.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/LotteryViewController.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/mall/MoreIntegralViewController.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "rewards/mall/ScoreViewController.h"
#include "rewards/prize/SelectedAddressViewController.h"

using namespace RewardsScreens;

PrizeDetailsViewController *RewardsScreens::openPrizeDetails(ViewController *opener, const GoodsModel &goods)
{
    // The factory registered for kPrizeVC under kIntegralStoryboard builds the screen, and the
    // callback gives it the goods to show.
    return CommonHelp::pushRegistered<PrizeDetailsViewController>(
        opener, kIntegralStoryboard, kPrizeVC, [&goods](PrizeDetailsViewController *details) { details->setGoodsModel(goods); });
}

void registerRewardsScreens()
{
    // Delivery addresses and the area picker.
    CommonHelp::registerClass(kAddAddressViewController, [] { return new AddAddressViewController; });
    CommonHelp::registerClass(kDeliveryAddressViewController, [] { return new DeliveryAddressViewController; });
    // The row reaches the address list by class name (CommonHelp::kClassNames), the same key as
    // the registerClass entry above.
    MoreServices::addEntry({QStringLiteral("收货地址"), QStringLiteral("dizhi"), CommonHelp::kClassNames,
                            kDeliveryAddressViewController});

    // Points mall, prizes, points records.
    CommonHelp::registerScreen(kIntegralStoryboard, kIntegralViewController, [] { return new IntegralViewController; });
    // The prize details share the mall's storyboard name, which is the pair openPrizeDetails opens
    // them by.
    CommonHelp::registerScreen(kIntegralStoryboard, kPrizeVC, [] { return new PrizeDetailsViewController; });
    CommonHelp::registerClass(kMoreIntegralViewController, [] { return new MoreIntegralViewController; });
    CommonHelp::registerClass(kLotteryViewController, [] { return new LotteryViewController; });
    CommonHelp::registerClass(kScoreViewController, [] { return new ScoreViewController; });
    CommonHelp::registerClass(kMePrizeListViewController, [] { return new MePrizeListViewController; });
    CommonHelp::registerClass(kAddressChooseCompleteViewController,
                              [] { return new AddressChooseCompleteViewController; });
    CommonHelp::registerClass(kSelectedAddressViewController, [] { return new SelectedAddressViewController; });
    CommonHelp::registerClass(kAddPrizeAddressViewController, [] { return new AddPrizeAddressViewController; });
    // The mall's row names a storyboard and screen, matching the registerScreen entry for the mall
    // above.
    MoreServices::addEntry(
        {QStringLiteral("积分商城"), QStringLiteral("jifen"), kIntegralStoryboard, kIntegralViewController});
}
