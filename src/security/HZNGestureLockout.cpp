#include "security/HZNGestureLockout.h"

#include "app/CommonHelp.h"
#include "net/UserDataHelp.h"
#include "security/HZNCircleViewConst.h"
#include "security/SecurityScreens.h"
#include "ui/AlertController.h"

void HZNGestureLockout::whenLockedOut(QObject *context, std::function<void()> lockedOut)
{
    if (UserDataHelp::getSecurityGestureCount() > 0)
        return;
    SecurityScreens::whenGestureLockKnown(context, [lockedOut = std::move(lockedOut)](SecurityScreens::GestureLock lock) {
        // Tries may have been refilled while the keychain answered. While the
        // pattern cannot be read no drawing is compared, so the lockout holds
        // then too.
        if (lock == SecurityScreens::GestureLock::Set && UserDataHelp::getSecurityGestureCount() <= 0 && lockedOut)
            lockedOut();
    });
}

int HZNGestureLockout::countWrongDrawing()
{
    const int left = UserDataHelp::getSecurityGestureCount() - 1;
    UserDataHelp::setSecurityGestureCount(left);
    return left;
}

void HZNGestureLockout::giveUp()
{
    // The deletion goes on without any screen: the merchant is signing out.
    HZNCircleViewConst::removeGestureAsync(HZNCircleViewConst::gestureFinalSaveKey(), nullptr, {});
    CommonHelp::loginOut();
}

namespace {
// Deletes the pattern in force, whatever screen is left by then. Once it is
// gone the counter is full again: the next merchant on this device sets a
// pattern of their own and must not meet a lockout meant for the old one.
// While the pattern survives (the keychain failed to delete it) the counter
// stays at zero, so the lockout still holds.
void dropPatternAndRefillTries()
{
    HZNCircleViewConst::removeGestureAsync(HZNCircleViewConst::gestureFinalSaveKey(), nullptr, [](bool gone) {
        if (gone)
            UserDataHelp::setSecurityGestureCount(HZNGestureLockout::kTries);
    });
}
} // namespace

void HZNGestureLockout::lockOut()
{
    // The pattern and the session go now, before the alert, so quitting at
    // the alert gains no extra try. The screens stay until "重新登录" is
    // tapped: the alert belongs to the screen the merchant was drawing on.
    dropPatternAndRefillTries();
    UserDataHelp::loginout();
    AlertController::alertShowWithTarget(nullptr, QStringLiteral("手势已失效"), QStringLiteral("请重新登录"),
                                         QStringLiteral("重新登录"), [] {
                                             // Should the keychain have failed to delete the
                                             // pattern, it gets another chance here.
                                             dropPatternAndRefillTries();
                                             CommonHelp::loginOut();
                                         });
}

void HZNGestureLockout::forgetGesture(ViewController *target)
{
    AlertController::alertShowWithTarget(target, QString(), QStringLiteral("忘记安全手势，请重新登录"),
                                         QStringLiteral("取消"), [] {}, QStringLiteral("重新登录"),
                                         [] { giveUp(); });
}

QString HZNGestureLockout::unreadMessage()
{
    return QStringLiteral("未能读取安全手势，请重试");
}

QString HZNGestureLockout::wrongGestureMessage(int triesLeft)
{
    return QStringLiteral("手势错误，还可输入%1次").arg(triesLeft);
}
