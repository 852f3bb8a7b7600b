#include "AppScreens.h"

#include "account/AccountScreens.h"
#include "app/PlaceholderScreens.h"
#include "credit/CreditScreens.h"
#include "merchant/CertificationScreens.h"
#include "merchant/HomeScreens.h"
#include "merchant/MeScreens.h"
#include "merchant/MessageScreens.h"
#include "merchant/SettingScreens.h"
#include "money/MoneyScreens.h"
#include "rewards/RewardsScreens.h"
#include "security/SecurityScreens.h"

void registerAppScreens()
{
    registerPlaceholderScreens();
    registerAccountScreens();
    registerSecurityScreens();
    registerMoneyScreens();
    registerHomeScreens();
    registerCertificationScreens();
    registerMeScreens();
    registerMessageScreens();
    registerSettingScreens();
    registerCreditScreens();
    registerRewardsScreens();
}
