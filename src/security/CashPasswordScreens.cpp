#include "security/CashPasswordScreens.h"

#include "app/CommonHelp.h"
#include "security/CashPasswordEntry.h"
#include "security/ForgetPaymentPasswordViewController1.h"
#include "security/OriginPaymentPasswordViewController.h"
#include "security/PaymentErrorViewController.h"
#include "security/SetPaymentPasswordViewController.h"
#include "security/UpdatePaymentPasswordListViewController.h"

void registerCashPasswordScreens()
{
    const QString storyboard = QLatin1String(CashPasswordEntry::storyboard);
    CommonHelp::registerClass(QStringLiteral("UpdatePaymentPasswordListViewController"),
                              [] { return new UpdatePaymentPasswordListViewController; });
    CommonHelp::registerScreen(storyboard, QStringLiteral("originPaymentPasswordVC"),
                               [] { return new OriginPaymentPasswordViewController; });
    CommonHelp::registerScreen(storyboard, QStringLiteral("paymentErrorVC"),
                               [] { return new PaymentErrorViewController; });
    CommonHelp::registerScreen(storyboard, QStringLiteral("forgetPaymentPassword01VC"),
                               [] { return new ForgetPaymentPasswordViewController1; });
    CommonHelp::registerScreen(storyboard, QStringLiteral("setPaymengtPasswordVC"),
                               [] { return new SetPaymentPasswordViewController; });
}
