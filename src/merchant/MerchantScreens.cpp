/*
 * Registers every merchant screen with CommonHelp in one startup call and provides a helper that
 * jumps to the certification tab. Screens are keyed either by a storyboard plus a screen name or
 * by a class name alone. The storyboards are the home storyboard, the product storyboard shared
 * with money, and the Me storyboard. Each factory lambda returns a new controller per call.
 * showCertificationTab goes from a screen to its tab bar, resets the certification tab's inner
 * page and then selects that tab.
 */
#include "merchant/MerchantScreens.h"

#include "app/CommonHelp.h"
#include "merchant/certification/IDCardUpdateViewController.h"
#include "merchant/certification/IDCardViewController.h"
#include "merchant/certification/MapViewController.h"
#include "merchant/certification/ProductViewController.h"
#include "merchant/certification/StoreInformationViewController.h"
#include "merchant/certification/StoreUpdateViewController.h"
#include "merchant/home/HomeViewController.h"
#include "merchant/home/MerchantQRCodeViewController.h"
#include "merchant/home/ReportSettingViewController.h"
#include "merchant/me/MeViewController.h"
#include "merchant/me/MoreServicesViewController.h"
#include "merchant/me/PersonalInfoViewController.h"
#include "merchant/me/PersonalInputViewController.h"
#include "merchant/messages/InfoCenterEditViewController.h"
#include "merchant/messages/InfoDetailViewController.h"
#include "merchant/settings/AboutViewController.h"
#include "merchant/settings/ContactUsViewController.h"
#include "merchant/settings/QRCodeViewController.h"
#include "merchant/settings/SettingViewController.h"
#include "net/UserDataHelp.h"
#include "ui/NavigationStack.h"
#include "ui/TabBarBase.h"

using namespace MerchantScreens;

// Does nothing for a null screen, a sub-merchant, a screen not inside a tab bar, or a tab bar with
// fewer than two tabs. Index 1 is taken to be the certification tab.
void MerchantScreens::showCertificationTab(ViewController *from)
{
    if (!from || UserDataHelp::isSubMerchant())
        return;
    TabBarBase *tabs = from->tabBarController();
    if (!tabs || tabs->viewControllers().size() < 2)
        return;
    // The inner page is reset to 0 only when tab 1 is a navigation stack whose bottom screen is a
    // ProductViewController. On an empty stack, value(0) yields null and the cast fails quietly.
    if (auto *stack = qobject_cast<NavigationStack *>(tabs->viewControllers().at(1))) {
        const QList<ViewController *> screens = stack->viewControllers();
        if (auto *tab = qobject_cast<ProductViewController *>(screens.value(0)))
            tab->setTabViewIndex(0);
    }
    // Tab 1 is selected even when the page could not be reset, for example when the stack's root
    // is some other screen.
    tabs->setSelectedIndex(1);
}

void registerMerchantScreens()
{
    // Home: the tab, the payment code, the data options editor.
    CommonHelp::registerScreen(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC, [] { return new HomeViewController; });
    // The payment code shares the home storyboard with the tab itself, so its screen name must
    // stay distinct from kHomeVC.
    CommonHelp::registerScreen(AppScreenNames::kHomeStoryboard, kMerchantQrCodeVC, [] { return new MerchantQRCodeViewController; });
    CommonHelp::registerClass(kReportSettingViewController, [] { return new ReportSettingViewController; });

    // Certification: the tab, the two forms and their read-only pages, the map.
    const QString &product = MoneyScreens::kProductStoryboard;
    CommonHelp::registerClass(AppScreenNames::kProductViewController, [] { return new ProductViewController; });
    CommonHelp::registerScreen(product, kIDCardVC, [] { return new IDCardViewController; });
    CommonHelp::registerScreen(product, kIDCardUpdateVC, [] { return new IDCardUpdateViewController; });
    CommonHelp::registerScreen(product, kStoreInformationVC, [] { return new StoreInformationViewController; });
    CommonHelp::registerScreen(product, kStoreUpdateVC, [] { return new StoreUpdateViewController; });
    CommonHelp::registerClass(kMapViewController, [] { return new MapViewController; });

    // Me: the tab, the profile and its editor, 更多服务.
    const QString &me = AccountScreens::kMeStoryboard;
    CommonHelp::registerClass(AppScreenNames::kMeViewController, [] { return new MeViewController; });
    CommonHelp::registerScreen(me, kPersonalInfoVC, [] { return new PersonalInfoViewController; });
    CommonHelp::registerScreen(me, kPersonalInputVC, [] { return new PersonalInputViewController; });
    CommonHelp::registerScreen(me, kMoreServicesVC, [] { return new MoreServicesViewController; });

    // Messages: the tab and the message page.
    CommonHelp::registerClass(AppScreenNames::kInfoCenterEditViewController, [] { return new InfoCenterEditViewController; });
    // The message page is keyed by class name only; the message tab's root uses the frame's name
    // from AppScreenNames.
    CommonHelp::registerClass(kInfoDetailViewController, [] { return new InfoDetailViewController; });

    // Settings.
    CommonHelp::registerScreen(me, kSettingVC, [] { return new SettingViewController; });
    CommonHelp::registerScreen(me, kContactUsVC, [] { return new ContactUsViewController; });
    CommonHelp::registerScreen(me, kAboutVC, [] { return new AboutViewController; });
    CommonHelp::registerScreen(me, kQrCodeVC, [] { return new QRCodeViewController; });
}
