#include "merchant/HomeScreens.h"

#include "app/CommonHelp.h"
#include "merchant/HomeViewController.h"
#include "merchant/MerchantQRCodeViewController.h"

void registerHomeScreens()
{
    CommonHelp::registerScreen(HomeScreens::kStoryboard, HomeScreens::kHome, [] { return new HomeViewController; });
    CommonHelp::registerScreen(HomeScreens::kStoryboard, HomeScreens::kMerchantQrCode,
                               [] { return new MerchantQRCodeViewController; });
}
