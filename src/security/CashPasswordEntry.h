#pragma once

#include "security/SecurityScreens.h"

#include <QString>

class JYWResponse;
class ViewController;

// The one way into the cash-password flows, and the small rule every screen
// of those flows shares: how a flow leaves the navigation stack by depth.
// (Their answers go through AnswerCheck::acceptOrAskToSignIn.)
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

    // The decision for one answer of account/checkPayword: None for an
    // answer with a "des" (other than the profile's 700001) and for one
    // whose "result" is no flag.
    static Destination destinationFor(const JYWResponse &response, Caller caller);

    // Push the screens of the flows on the opener's stack, set up as their
    // openers need them; the screen pushed, or nullptr.
    static ViewController *openMenu(ViewController *opener);
    static ViewController *openFirstSet(ViewController *opener);

    // Pops the stack of `from` to the screen at index count - depth, where
    // count is the number of screens on it. An index below zero means the
    // first screen; a screen without a stack stays where it is.
    static void popToDepth(ViewController *from, int depth);
};
