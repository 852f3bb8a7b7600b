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
    CommonHelp::registerClass(kProductViewController, [] { return new ProductViewController; });
    CommonHelp::registerScreen(kStoryboard, kIDCardVC, [] { return new IDCardViewController; });
    CommonHelp::registerScreen(kStoryboard, kIDCardUpdateVC, [] { return new IDCardUpdateViewController; });
    CommonHelp::registerScreen(kStoryboard, kStoreInformationVC, [] { return new StoreInformationViewController; });
    CommonHelp::registerScreen(kStoryboard, kStoreUpdateVC, [] { return new StoreUpdateViewController; });
    CommonHelp::registerClass(kMapViewController, [] { return new MapViewController; });
}
