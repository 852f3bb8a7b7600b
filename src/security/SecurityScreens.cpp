#include "security/SecurityScreens.h"

#include "app/CommonHelp.h"
#include "security/HZNGestureVertifyViewController.h"
#include "security/HZNGestureViewController.h"
#include "security/SecurityGesturesViewController.h"

void registerCashPasswordScreens(); // CashPasswordScreens.cpp

void registerSecurityScreens()
{
    using namespace SecurityScreens;
    CommonHelp::registerScreen(storyboard, securityGestures, [] { return new SecurityGesturesViewController; });
    CommonHelp::registerClass(securityGesturesClass, [] { return new SecurityGesturesViewController; });
    CommonHelp::registerClass(gestureClass, [] { return new HZNGestureViewController; });
    CommonHelp::registerClass(gestureVerifyClass, [] { return new HZNGestureVertifyViewController; });
    registerCashPasswordScreens();
}
