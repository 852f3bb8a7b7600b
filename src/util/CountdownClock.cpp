/*
 * Supplies countdown ticks either from QTimer-driven tickers or from a manual clock that tests
 * step forward by hand. instance() returns whatever install() last set and falls back to a
 * function-local RealCountdownClock; install() keeps only a raw pointer, so an installed clock
 * must outlive every call to instance(). Each ticker is parented to the caller's object, which
 * owns it. ManualCountdownClock watches its tickers through QPointers, so one that is destroyed
 * simply drops out of the next advance().
 */
#include "util/CountdownClock.h"

#include <QTimer>

namespace {

CountdownClock *g_installed = nullptr;

class RealTicker final : public CountdownTicker
{
public:
    RealTicker(int intervalMs, QObject *parent)
        : CountdownTicker(parent)
        , m_timer(this)
    {
        // A countdown shows whole seconds; a coarse timer would let them drift.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(intervalMs);
        connect(&m_timer, &QTimer::timeout, this, &CountdownTicker::ticked);
        m_timer.start();
    }

    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

CountdownClock *CountdownClock::instance()
{
    static RealCountdownClock real;
    return g_installed ? g_installed : &real;
}

void CountdownClock::install(CountdownClock *clock)
{
    g_installed = clock;
}

CountdownTicker *RealCountdownClock::startTicker(int intervalMs, QObject *parent)
{
    return new RealTicker(intervalMs, parent);
}

class ManualCountdownClock::Ticker final : public CountdownTicker
{
public:
    Ticker(qint64 firstDue, int intervalMs, QObject *parent)
        : CountdownTicker(parent)
        , due(firstDue)
        , interval(intervalMs)
    {
    }

    void stop() override { active = false; }
    bool isActive() const override { return active; }

    qint64 due;
    int interval;
    bool active = true;
};

CountdownTicker *ManualCountdownClock::startTicker(int intervalMs, QObject *parent)
{
    // An interval below 1 is raised to 1 ms, so a ticker's due time always moves forward and
    // advance() ends; e.g. startTicker(0) at elapsed 500 is first due at 501.
    auto *ticker = new Ticker(m_now + qMax(1, intervalMs), qMax(1, intervalMs), parent);
    m_tickers.append(ticker);
    return ticker;
}

void ManualCountdownClock::advance(qint64 ms)
{
    // A negative step counts as zero, so time never goes back. Example: a 1000 ms ticker started
    // at 0, then advance(2500), fires at 1000 and at 2000, leaving due at 3000 and elapsed at
    // 2500.
    const qint64 target = m_now + qMax<qint64>(0, ms);
    for (;;) {
        // Drop tickers that were stopped or destroyed since the last round.
        m_tickers.removeIf([](const QPointer<Ticker> &t) { return t.isNull() || !t->active; });
        Ticker *next = nullptr;
        for (const QPointer<Ticker> &t : std::as_const(m_tickers)) {
            // The strict less-than keeps the ticker listed first when due times are equal, so
            // tickers started earlier fire first on a tie.
            if (t->due <= target && (!next || t->due < next->due))
                next = t;
        }
        if (!next)
            break;
        // Time moves to the tick's own moment before the emit, so a slot reading elapsed() or
        // now() sees that moment, and a ticker started inside the slot counts from it; the outer
        // loop rescans after every emit because slots may stop or start tickers.
        m_now = next->due;
        next->due += next->interval;
        emit next->ticked();
    }
    m_now = target;
}

int ManualCountdownClock::activeTickerCount() const
{
    int count = 0;
    for (const QPointer<Ticker> &t : m_tickers) {
        if (t && t->active)
            ++count;
    }
    return count;
}
