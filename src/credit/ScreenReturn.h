#pragma once

#include "ui/NavigationStack.h"

// The credit flows that end a few screens above the screen that opened
// them (the city list over the province list, the borrowing result over the
// form) go back to that screen at once, without a slide; to the root when
// the stack is shorter.
inline void returnPastScreens(ViewController *screen, int levels)
{
    NavigationStack *stack = screen->navigationController();
    if (!stack)
        return;
    const QList<ViewController *> screens = stack->viewControllers();
    const qsizetype at = screens.indexOf(screen);
    if (at >= levels)
        stack->popToViewController(screens.at(at - levels), false);
    else
        stack->popToRootViewControllerAnimated(false);
}
