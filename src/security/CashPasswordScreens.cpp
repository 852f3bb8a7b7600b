/*
 * Registers the factories of the cash-password screens with CommonHelp under the names by which
 * they are pushed: CashPasswordEntry pushes the menu and the phone-code screen, and the phone-code
 * screen pushes the new-password screen. It also forwards the SecurityScreens check-and-open call
 * to CashPasswordEntry.
 */
#include "app/CommonHelp.h"
#include "security/CashPasswordEntry.h"
#include "security/ForgetPaymentPasswordViewController1.h"
#include "security/OriginPaymentPasswordViewController.h"
#include "security/PaymentErrorViewController.h"
#include "security/SecurityScreens.h"
#include "security/SetPaymentPasswordViewController.h"
#include "security/UpdatePaymentPasswordListViewController.h"

// Part of registerSecurityScreens().
APP_STARTUP_CODE void registerCashPasswordScreens()
{
    using namespace SecurityScreens;
    // The menu is keyed by class name alone, matching openMenu's lookup through kClassNames; the
    // other four are keyed by the "Installment" storyboard and a screen name.
    CommonHelp::registerClass(kUpdatePaymentPasswordListViewController,
                              [] { return new UpdatePaymentPasswordListViewController; });
    CommonHelp::registerScreen(kInstallmentStoryboard, kOriginPaymentPasswordVC,
                               [] { return new OriginPaymentPasswordViewController; });
    CommonHelp::registerScreen(kInstallmentStoryboard, kPaymentErrorVC, [] { return new PaymentErrorViewController; });
    CommonHelp::registerScreen(kInstallmentStoryboard, kForgetPaymentPassword01VC,
                               [] { return new ForgetPaymentPasswordViewController1; });
    CommonHelp::registerScreen(kInstallmentStoryboard, kSetPaymengtPasswordVC,
                               [] { return new SetPaymentPasswordViewController; });
}

void SecurityScreens::checkPaywordAndOpen(ViewController *opener, CashPasswordCaller caller)
{
    // Both arguments pass through unchanged, so a null opener returns at once, before any request
    // is made.
    CashPasswordEntry::checkPaywordAndOpen(opener, caller);
}
