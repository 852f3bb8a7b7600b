#include "AppScreens.h"

#include "account/AccountScreens.h"
#include "app/PlaceholderScreens.h"
#include "merchant/MeScreens.h"
#include "merchant/MessageScreens.h"
#include "security/SecurityScreens.h"

void registerAppScreens()
{
    registerPlaceholderScreens();
    registerAccountScreens();
    registerSecurityScreens();
    registerMeScreens();
    registerMessageScreens();
}
