#pragma once

#include <QString>

#include <functional>

class QObject;
class ViewController;

// What the unlock and verify screens share: the try counter, the lockout and
// the way out for a forgotten pattern.
class HZNGestureLockout
{
public:
    // Tries a merchant gets after setting a pattern or unlocking.
    static constexpr int kTries = 5;

    // Runs `lockedOut` (later, unless context is gone by then) when a
    // pattern is in force with no tries left. This also catches a lockout
    // whose alert was never answered (the app was quit at the alert).
    static void whenLockedOut(QObject *context, std::function<void()> lockedOut);

    // One wrong drawing: lowers the counter and returns the tries left.
    static int countWrongDrawing();

    // No tries left: the pattern in force is deleted and the session ends at
    // once, before any alert, so leaving the app at the alert gains no extra
    // try. Once the keychain says the pattern is gone the counter is full
    // again. The alert "手势已失效" tells the merchant; its "重新登录" puts the
    // sign-in screen in place of the current one.
    static void lockOut();

    // "忘记手势?": asks, and on "重新登录" drops the pattern and signs out.
    static void forgetGesture(ViewController *target);

    // Drops the pattern in force and signs out (the forgotten-pattern exit).
    static void giveUp();

    static QString wrongGestureMessage(int triesLeft);
    // The keychain could not be read: whether a pattern is in force is not
    // known, so nothing it may guard is shown.
    static QString unreadMessage();
};
