#pragma once

#include <QDateTime>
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

    // The wall-clock time of this clock (local time): records that count
    // minutes or days from "now" (the points mall's goods) read it here, so
    // a test pins the day and moves it on with the ticks.
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }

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

    // Sets the wall-clock time now; advancing moves it on. Until it is set,
    // the clock starts at the real time of the moment it was made.
    void setNow(const QDateTime &now) { m_start = now.addMSecs(-m_now); }
    QDateTime now() const override { return m_start.addMSecs(m_now); }
    int activeTickerCount() const;

private:
    class Ticker;
    qint64 m_now = 0;
    QDateTime m_start = QDateTime::currentDateTime();
    QList<QPointer<Ticker>> m_tickers;
};
