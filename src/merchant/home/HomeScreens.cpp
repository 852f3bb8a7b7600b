/*
 * Registers the home tab screen and the payment-code screen under the home storyboard name, and
 * the data options editor by class name, each with a factory that builds a fresh instance whenever
 * asked.
 */
#include "merchant/home/HomeScreens.h"

#include "app/CommonHelp.h"
#include "merchant/home/HomeViewController.h"
#include "merchant/home/MerchantQRCodeViewController.h"
#include "merchant/home/ReportSettingViewController.h"

void registerHomeScreens()
{
    CommonHelp::registerScreen(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC, [] { return new HomeViewController; });
    CommonHelp::registerScreen(AppScreenNames::kHomeStoryboard, HomeScreens::kMerchantQrCodeVC,
                               [] { return new MerchantQRCodeViewController; });
    CommonHelp::registerClass(HomeScreens::kReportSettingViewController, [] { return new ReportSettingViewController; });
}
