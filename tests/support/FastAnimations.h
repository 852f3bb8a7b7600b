#pragma once

#include <QtCore/private/qabstractanimation_p.h>

// Runs every animation of the app (pushes, slides, fades) `speed` times as
// fast for as long as it lives, and at the normal pace again afterwards,
// also when a check fails half-way. For a table whose rows each walk through
// the same screens and check where the moves end, not how they move: the
// rows need not wait through every push and slide at the merchant's pace.
// Timers (a message's time, a screen's delays) keep their time; a manual
// clock (ManualClock.h) moves those.
class FastAnimations
{
public:
    explicit FastAnimations(qreal speed = 20)
    {
        QUnifiedTimer *timer = QUnifiedTimer::instance();
        timer->setSlowdownFactor(1 / speed);
        timer->setSlowModeEnabled(true);
    }
    ~FastAnimations()
    {
        QUnifiedTimer *timer = QUnifiedTimer::instance();
        timer->setSlowModeEnabled(false);
        timer->setSlowdownFactor(1);
    }
    FastAnimations(const FastAnimations &) = delete;
    FastAnimations &operator=(const FastAnimations &) = delete;
};
