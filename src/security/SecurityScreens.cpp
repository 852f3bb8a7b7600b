#include "security/SecurityScreens.h"

#include "app/CommonHelp.h"
#include "security/CashPasswordScreens.h"
#include "security/HZNGestureVertifyViewController.h"
#include "security/HZNGestureViewController.h"
#include "security/SecurityGesturesViewController.h"

void registerSecurityScreens()
{
    CommonHelp::registerScreen(QStringLiteral("Installment"), QStringLiteral("securityGesturesVC"),
                               [] { return new SecurityGesturesViewController; });
    CommonHelp::registerClass(QStringLiteral("SecurityGesturesViewController"),
                              [] { return new SecurityGesturesViewController; });
    CommonHelp::registerClass(QStringLiteral("HZNGestureViewController"), [] { return new HZNGestureViewController; });
    CommonHelp::registerClass(QStringLiteral("HZNGestureVertifyViewController"),
                              [] { return new HZNGestureVertifyViewController; });
    registerCashPasswordScreens();
}
