#include "security/SecurityScreens.h"

#include "app/CommonHelp.h"
#include "security/HZNCircleViewConst.h"
#include "security/HZNGestureVertifyViewController.h"
#include "security/HZNGestureViewController.h"
#include "security/SecurityGesturesViewController.h"
#include "ui/NavigationStack.h"

APP_STARTUP_CODE void registerCashPasswordScreens(); // CashPasswordScreens.cpp

bool SecurityScreens::hasGestureLock()
{
    return !HZNCircleViewConst::getGestureWithKey(HZNCircleViewConst::gestureFinalSaveKey()).isNull();
}

bool SecurityScreens::openGestureUnlock(ViewController *opener, std::function<void()> onUnlocked,
                                        std::function<void()> onBack)
{
    NavigationStack *stack = opener ? opener->navigationController() : nullptr;
    if (!stack)
        return false;
    // Two demands without an unlock in between leave one unlock screen.
    const QList<ViewController *> screens = stack->viewControllers();
    for (ViewController *screen : screens) {
        if (auto *gesture = qobject_cast<HZNGestureViewController *>(screen);
            gesture && gesture->type() == HZNGestureViewController::TypeUnlock)
            return false;
    }
    auto *gesture = new HZNGestureViewController;
    gesture->setType(HZNGestureViewController::TypeUnlock);
    gesture->setSuccessOperationBlock(std::move(onUnlocked));
    gesture->setClickBackOperationBlock(std::move(onBack));
    return CommonHelp::pushScreen(opener, gesture, false);
}

void registerSecurityScreens()
{
    using namespace SecurityScreens;
    CommonHelp::registerScreen(storyboard, securityGestures, [] { return new SecurityGesturesViewController; });
    CommonHelp::registerClass(securityGesturesClass, [] { return new SecurityGesturesViewController; });
    CommonHelp::registerClass(gestureClass, [] { return new HZNGestureViewController; });
    CommonHelp::registerClass(gestureVerifyClass, [] { return new HZNGestureVertifyViewController; });
    registerCashPasswordScreens();
}
