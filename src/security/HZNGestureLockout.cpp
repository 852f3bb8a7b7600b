#include "security/HZNGestureLockout.h"

#include "app/CommonHelp.h"
#include "net/UserDataHelp.h"
#include "security/HZNCircleViewConst.h"
#include "ui/AlertController.h"

bool HZNGestureLockout::isLockedOut()
{
    if (UserDataHelp::getSecurityGestureCount() > 0)
        return false;
    return !HZNCircleViewConst::getGestureWithKey(HZNCircleViewConst::gestureFinalSaveKey()).isEmpty();
}

int HZNGestureLockout::countWrongDrawing()
{
    const int left = UserDataHelp::getSecurityGestureCount() - 1;
    UserDataHelp::setSecurityGestureCount(left);
    return left;
}

void HZNGestureLockout::giveUp()
{
    HZNCircleViewConst::saveGesture(QString(), HZNCircleViewConst::gestureFinalSaveKey());
    CommonHelp::loginOut();
}

namespace {
// Once the pattern is gone the counter is full again: the next merchant on
// this device sets a pattern of their own and must not meet a lockout meant
// for the old one. While the pattern survives (the keychain failed to delete
// it) the counter stays at zero, so the lockout still holds.
void refillTriesIfPatternGone()
{
    if (HZNCircleViewConst::getGestureWithKey(HZNCircleViewConst::gestureFinalSaveKey()).isEmpty())
        UserDataHelp::setSecurityGestureCount(HZNGestureLockout::kTries);
}
} // namespace

void HZNGestureLockout::lockOut()
{
    giveUp();
    refillTriesIfPatternGone();
    // The screen that asked is on its way out with the old root, so the alert
    // goes over the key window. Its button has nothing left to do unless the
    // pattern survived (the keychain failed to delete it): then it tries again.
    AlertController::alertShowWithTarget(nullptr, QStringLiteral("手势已失效"), QStringLiteral("请重新登录"),
                                         QStringLiteral("重新登录"), [] {
                                             if (!HZNCircleViewConst::getGestureWithKey(
                                                      HZNCircleViewConst::gestureFinalSaveKey())
                                                      .isEmpty())
                                                 HZNCircleViewConst::saveGesture(
                                                     QString(), HZNCircleViewConst::gestureFinalSaveKey());
                                             refillTriesIfPatternGone();
                                         });
}

void HZNGestureLockout::forgetGesture(ViewController *target)
{
    AlertController::alertShowWithTarget(target, QString(), QStringLiteral("忘记安全手势，请重新登录"),
                                         QStringLiteral("取消"), [] {}, QStringLiteral("重新登录"),
                                         [] { giveUp(); });
}

QString HZNGestureLockout::wrongGestureMessage(int triesLeft)
{
    return QStringLiteral("手势错误，还可输入%1次").arg(triesLeft);
}
