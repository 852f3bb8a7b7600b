#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

// A repeating tick that a countdown listens to. Stopping it (or destroying
// it) ends the ticks for good.
class CountdownTicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void ticked();
};

// Where countdowns get their ticks from. The app runs on the real clock;
// tests install a ManualCountdownClock and move time forward themselves, so a
// sixty-second countdown is checked second by second without waiting.
class CountdownClock
{
public:
    virtual ~CountdownClock() = default;

    // A ticker firing every intervalMs, the first one intervalMs from now.
    virtual CountdownTicker *startTicker(int intervalMs, QObject *parent) = 0;

    // The installed clock, or the real one when none is installed.
    static CountdownClock *instance();
    // Installs a clock (not owned); nullptr goes back to the real clock.
    static void install(CountdownClock *clock);
};

// Ticks from QTimer on the main event loop.
class RealCountdownClock final : public CountdownClock
{
public:
    CountdownTicker *startTicker(int intervalMs, QObject *parent) override;
};

// Ticks only when the owner calls advance(): every ticker whose time has come
// fires, in time order, as often as it is due.
class ManualCountdownClock final : public CountdownClock
{
public:
    CountdownTicker *startTicker(int intervalMs, QObject *parent) override;

    void advance(qint64 ms);
    qint64 elapsed() const { return m_now; }
    int activeTickerCount() const;

private:
    class Ticker;
    qint64 m_now = 0;
    QList<QPointer<Ticker>> m_tickers;
};
