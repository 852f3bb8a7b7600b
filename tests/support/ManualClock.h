#pragma once

#include "util/CountdownClock.h"

#include <QCoreApplication>

// Installs a manual CountdownClock for as long as it lives, so a test moves
// the screens' delays (a pop after a success, a reset after a drawing)
// forward itself instead of sleeping; the real clock comes back afterwards,
// also when a check fails half-way.
class ManualClockScope
{
public:
    ManualClockScope() { CountdownClock::install(&m_clock); }
    ~ManualClockScope() { CountdownClock::install(nullptr); }
    ManualClockScope(const ManualClockScope &) = delete;
    ManualClockScope &operator=(const ManualClockScope &) = delete;

    void advance(qint64 ms) { m_clock.advance(ms); }
    ManualCountdownClock &clock() { return m_clock; }

private:
    ManualCountdownClock m_clock;
};

// Well past the longest delay a screen waits before it moves on (a second).
inline constexpr qint64 kScreenDelayHorizonMs = 10'000;

// Runs out whatever a screen may still have pending, its delays on the clock
// and its hand-offs to the next turn of the event loop, so the check that
// follows sees where the screen ends up, without sleeping.
inline void runOutScreenDelays(ManualCountdownClock &clock)
{
    QCoreApplication::processEvents();
    clock.advance(kScreenDelayHorizonMs);
    QCoreApplication::processEvents();
}

inline void runOutScreenDelays(ManualClockScope &clock)
{
    runOutScreenDelays(clock.clock());
}

// The manual clock a test has installed, or null while the real one runs:
// for a shared step that waits on a screen's delay however the test runs time.
inline ManualCountdownClock *installedManualClock()
{
    return dynamic_cast<ManualCountdownClock *>(CountdownClock::instance());
}
