/*
 * Registers every screen at start-up: the placeholders go first so that any module screen with the
 * same name replaces its placeholder, then each feature module in turn.
 */
#include "AppScreens.h"

#include "account/AccountScreens.h"
#include "app/PlaceholderScreens.h"
#include "credit/CreditScreens.h"
#include "merchant/MerchantScreens.h"
#include "money/MoneyScreens.h"
#include "rewards/RewardsScreens.h"
#include "security/SecurityScreens.h"

void registerAppScreens()
{
    registerPlaceholderScreens();
    registerAccountScreens();
    registerSecurityScreens();
    registerMoneyScreens();
    registerMerchantScreens();
    registerCreditScreens();
    registerRewardsScreens();
}
