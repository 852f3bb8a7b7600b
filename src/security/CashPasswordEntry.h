#pragma once

#include "security/SecurityScreens.h"

#include <QString>

class JYWResponse;
class ViewController;

// The one way into the cash-password flows, and the small rules every screen
// of those flows shares: how an answer with a "des" is handled, and how a
// flow leaves the navigation stack by depth.
class CashPasswordEntry
{
public:
    CashPasswordEntry() = delete;

    using Caller = SecurityScreens::CashPasswordCaller;
    enum class Destination { None, Menu, FirstSet };

    // Asks account/checkPayword, then pushes (animated, on the opener's
    // stack) the cash-password menu when a cash password exists, otherwise
    // the SMS-code screen set up for a first password. Nothing is pushed when
    // the opener is gone by the time the answer arrives.
    static void checkPaywordAndOpen(ViewController *opener, Caller caller = Caller::Payment);

    // The decision for one answer of account/checkPayword.
    static Destination destinationFor(const JYWResponse &response, Caller caller);

    // New screens of the flows, set up as their openers need them.
    static ViewController *newMenu();
    static ViewController *newFirstSetScreen();

    // True when an answer that reached a success callback carries no "des",
    // so the success path may run. Otherwise the answer is dealt with here:
    // 700003 asks the merchant to sign in again, any other text is shown as
    // an error overlay.
    static bool acceptsAnswer(ViewController *target, const JYWResponse &response);
    // The 700003 alert: the answer's text as title, "请重新登录", "重新登录" signs out.
    static void showSignOutAlert(ViewController *target, const QString &des);

    // Pops the stack of `from` to the screen at index count - depth, where
    // count is the number of screens on it. An index below zero means the
    // first screen; a screen without a stack stays where it is.
    static void popToDepth(ViewController *from, int depth);
};
