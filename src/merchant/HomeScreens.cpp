/*
 * Registers the home tab and the payment-code screen under the home storyboard, and the report
 * settings editor by class name. Each is a factory lambda that returns a new controller on every
 * call.
 */
#include "merchant/HomeScreens.h"

#include "app/CommonHelp.h"
#include "merchant/HomeViewController.h"
#include "merchant/MerchantQRCodeViewController.h"
#include "merchant/ReportSettingViewController.h"

void registerHomeScreens()
{
    CommonHelp::registerScreen(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC, [] { return new HomeViewController; });
    CommonHelp::registerScreen(AppScreenNames::kHomeStoryboard, HomeScreens::kMerchantQrCodeVC,
                               [] { return new MerchantQRCodeViewController; });
    CommonHelp::registerClass(HomeScreens::kReportSettingViewController, [] { return new ReportSettingViewController; });
}
