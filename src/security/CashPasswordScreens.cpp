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
    CommonHelp::registerClass(cashPasswordMenuClass, [] { return new UpdatePaymentPasswordListViewController; });
    CommonHelp::registerScreen(storyboard, originPaymentPassword, [] { return new OriginPaymentPasswordViewController; });
    CommonHelp::registerScreen(storyboard, paymentError, [] { return new PaymentErrorViewController; });
    CommonHelp::registerScreen(storyboard, forgetPaymentPassword01,
                               [] { return new ForgetPaymentPasswordViewController1; });
    CommonHelp::registerScreen(storyboard, setPaymentPassword, [] { return new SetPaymentPasswordViewController; });
}

void SecurityScreens::checkPaywordAndOpen(ViewController *opener, CashPasswordCaller caller)
{
    CashPasswordEntry::checkPaywordAndOpen(opener, caller);
}
