/*
 * Registers a factory for each certification screen. The tab and the map picker are registered by
 * class name, while the two forms and the two read-only pages go under the product storyboard
 * name. Each lambda builds a new screen with no parent every time it is called.
 */
#include "merchant/certification/CertificationScreens.h"

#include "app/CommonHelp.h"
#include "merchant/certification/IDCardUpdateViewController.h"
#include "merchant/certification/IDCardViewController.h"
#include "merchant/certification/MapViewController.h"
#include "merchant/certification/ProductViewController.h"
#include "merchant/certification/StoreInformationViewController.h"
#include "merchant/certification/StoreUpdateViewController.h"

void registerCertificationScreens()
{
    using namespace CertificationScreens;
    // Uses money's storyboard name, so these screens and money's card binding share one
    // storyboard.
    const QString &storyboard = MoneyScreens::kProductStoryboard;
    CommonHelp::registerClass(AppScreenNames::kProductViewController, [] { return new ProductViewController; });
    CommonHelp::registerScreen(storyboard, kIDCardVC, [] { return new IDCardViewController; });
    CommonHelp::registerScreen(storyboard, kIDCardUpdateVC, [] { return new IDCardUpdateViewController; });
    CommonHelp::registerScreen(storyboard, kStoreInformationVC, [] { return new StoreInformationViewController; });
    CommonHelp::registerScreen(storyboard, kStoreUpdateVC, [] { return new StoreUpdateViewController; });
    CommonHelp::registerClass(kMapViewController, [] { return new MapViewController; });
}
