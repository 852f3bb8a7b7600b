/*
 * Holds the shared ways into the security screens: asking the keychain whether a gesture lock is
 * set, pushing the gesture unlock screen, and registering the screen factories.
 * whenGestureLockKnown turns one asynchronous keychain read into one of three answers.
 * openGestureUnlock refuses a second unlock screen on the same stack and loads the pushed one at
 * once. registerSecurityScreens also registers the cash-password screens, so one startup call
 * covers both.
 */
#include "security/SecurityScreens.h"

#include "app/CommonHelp.h"
#include "security/HZNCircleViewConst.h"
#include "security/HZNGestureVertifyViewController.h"
#include "security/HZNGestureViewController.h"
#include "security/SecurityGesturesViewController.h"
#include "ui/NavigationStack.h"

APP_STARTUP_CODE void registerCashPasswordScreens(); // CashPasswordScreens.cpp

void SecurityScreens::whenGestureLockKnown(QObject *context, std::function<void(GestureLock lock)> known)
{
    HZNCircleViewConst::readGestureAsync(HZNCircleViewConst::gestureFinalSaveKey(), context,
                                         [known = std::move(known)](const Keychain::Result &inForce) {
                                             // Calling an empty std::function would throw
                                             // bad_function_call, so an empty callback makes the
                                             // read's answer go nowhere.
                                             if (!known)
                                                 return;
                                             // A refused read, or no keychain, says nothing
                                             // of the pattern: it may be there.
                                             if (inForce.isFailure())
                                                 known(GestureLock::NotKnown);
                                             else
                                                 known(HZNCircleViewConst::holdsPattern(inForce) ? GestureLock::Set
                                                                                                 : GestureLock::NotSet);
                                         });
}

bool SecurityScreens::openGestureUnlock(ViewController *opener, std::function<void()> onUnlocked,
                                        std::function<void()> onBack)
{
    // A null opener, or one not on a navigation stack, pushes nothing and returns false.
    NavigationStack *stack = opener ? opener->navigationController() : nullptr;
    if (!stack)
        return false;
    // Two demands without an unlock in between leave one unlock screen.
    const QList<ViewController *> screens = stack->viewControllers();
    // The whole stack is scanned, not just its top, so an unlock screen buried under later pushes
    // still counts.
    for (ViewController *screen : screens) {
        if (auto *gesture = qobject_cast<HZNGestureViewController *>(screen);
            gesture && gesture->type() == HZNGestureViewController::TypeUnlock)
            return false;
    }
    // The configure lambda moves both callbacks into the new screen. The last argument, false,
    // matches the push without a slide that the header describes.
    auto *unlock = CommonHelp::pushRegistered<HZNGestureViewController>(
        opener, CommonHelp::kClassNames, kHZNGestureViewController,
        [&](HZNGestureViewController *gesture) {
            gesture->setType(HZNGestureViewController::TypeUnlock);
            gesture->setSuccessOperationBlock(std::move(onUnlocked));
            gesture->setClickBackOperationBlock(std::move(onBack));
        },
        false);
    // Nothing was pushed, so the caller is told false and the callbacks are not run.
    if (!unlock)
        return false;
    // Pushed on a stack out of sight (another tab shows) it still covers the
    // window's notices and reads the lock from now on, not once it shows.
    unlock->loadViewIfNeeded();
    return true;
}

void registerSecurityScreens()
{
    using namespace SecurityScreens;
    // This screen is registered under a storyboard and an identifier, while the two gesture
    // screens below are registered by class name.
    CommonHelp::registerScreen(kInstallmentStoryboard, kSecurityGesturesVC, [] { return new SecurityGesturesViewController; });
    CommonHelp::registerClass(kHZNGestureViewController, [] { return new HZNGestureViewController; });
    CommonHelp::registerClass(kHZNGestureVertifyViewController, [] { return new HZNGestureVertifyViewController; });
    registerCashPasswordScreens();
}
