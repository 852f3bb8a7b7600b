/*
 * Registers the certification screens with CommonHelp so they can be created by name. The tab root
 * and the map picker are keyed by class name. The two forms and their read-only pages are keyed by
 * the product storyboard plus a screen name. Each factory lambda returns a new controller every
 * time it is called.
 */
#include "merchant/CertificationScreens.h"

#include "app/CommonHelp.h"
#include "merchant/IDCardUpdateViewController.h"
#include "merchant/IDCardViewController.h"
#include "merchant/MapViewController.h"
#include "merchant/ProductViewController.h"
#include "merchant/StoreInformationViewController.h"
#include "merchant/StoreUpdateViewController.h"

void registerCertificationScreens()
{
    using namespace CertificationScreens;
    // Every registerScreen call below keys its screen under this one storyboard name.
    const QString &storyboard = MoneyScreens::kProductStoryboard;
    CommonHelp::registerClass(AppScreenNames::kProductViewController, [] { return new ProductViewController; });
    CommonHelp::registerScreen(storyboard, kIDCardVC, [] { return new IDCardViewController; });
    CommonHelp::registerScreen(storyboard, kIDCardUpdateVC, [] { return new IDCardUpdateViewController; });
    CommonHelp::registerScreen(storyboard, kStoreInformationVC, [] { return new StoreInformationViewController; });
    CommonHelp::registerScreen(storyboard, kStoreUpdateVC, [] { return new StoreUpdateViewController; });
    CommonHelp::registerClass(kMapViewController, [] { return new MapViewController; });
}
