#include "AppScreens.h"

#include "account/AccountScreens.h"
#include "app/PlaceholderScreens.h"
#include "credit/CreditScreens.h"
#include "merchant/certification/CertificationScreens.h"
#include "merchant/home/HomeScreens.h"
#include "merchant/me/MeScreens.h"
#include "merchant/messages/MessageScreens.h"
#include "merchant/settings/SettingScreens.h"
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
