#pragma once

#include "util/CountdownClock.h"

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
