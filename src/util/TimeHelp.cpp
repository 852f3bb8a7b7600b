/*
 * Runs second-based countdowns and one-shot delays on the shared CountdownClock, and turns dates
 * and times into day counts, spans and formatted texts. A Countdown is started once, calls its
 * step with the start value at once and then once per tick, and calls its finish on the tick after
 * the step for 1. Cancelling it stops its ticker and makes every later tick do nothing. today() is
 * the shared reference day behind daysFromToday and dueDays, and tests replace it through
 * setTodayProvider. The span helpers read both texts with one format, subtract them, then round
 * the span up to whole minutes, hours or days.
 */
#include "util/TimeHelp.h"

#include "util/CountdownClock.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

Countdown::Countdown(int from, StepBlock step, FinishBlock finish, QObject *parent)
    : QObject(parent)
    , m_counter(from)
    , m_step(std::move(step))
    , m_finish(std::move(finish))
{
}

void Countdown::start()
{
    // The ticker is only stopped by cancel, never cleared, so a countdown that has been started
    // once cannot be started again, even after it is cancelled.
    if (m_running || m_ticker)
        return;
    m_running = true;
    m_ticker = CountdownClock::instance()->startTicker(1000, this);
    connect(m_ticker, &CountdownTicker::ticked, this, &Countdown::fire);
    // This first call shows the start value without waiting a second. From 3, the steps are 3, 2
    // and 1, and the fourth tick finishes.
    fire();
}

void Countdown::cancel()
{
    m_running = false;
    if (m_ticker)
        m_ticker->stop();
}

void Countdown::fire()
{
    if (!m_running)
        return;
    // Cancelling before finish means any tick still queued, or anything the finish callback sets
    // off, finds the countdown stopped.
    if (m_counter <= 0) {
        cancel();
        if (m_finish)
            m_finish();
        return;
    }
    const int shown = m_counter--;
    if (m_step)
        m_step(shown);
}

Countdown *TimeHelp::countdown(int from, QObject *owner, Countdown::StepBlock step, Countdown::FinishBlock finish)
{
    // Because the countdown is a child of owner, it and its ticker are destroyed together with the
    // owner.
    auto *countdown = new Countdown(from, std::move(step), std::move(finish), owner);
    countdown->start();
    return countdown;
}

CountdownTicker *TimeHelp::after(int ms, QObject *context, std::function<void()> then)
{
    if (!context)
        return nullptr;
    // The ticker is a child of the context: it dies with it, and never fires
    // into a destroyed screen.
    CountdownTicker *ticker = CountdownClock::instance()->startTicker(ms, context);
    // Using the context as the receiver drops the lambda when the context is destroyed. Stopping
    // the ticker first makes it fire at most once, even if another tick is already queued.
    QObject::connect(ticker, &CountdownTicker::ticked, context, [ticker, then = std::move(then)] {
        ticker->stop();
        ticker->deleteLater();
        if (then)
            then();
    });
    return ticker;
}

namespace {
std::function<QDate()> &todayProvider()
{
    // The provider is created on first use and is empty until setTodayProvider sets one.
    static std::function<QDate()> provider;
    return provider;
}
} // namespace

QDate TimeHelp::today()
{
    return todayProvider() ? todayProvider()() : QDate::currentDate();
}

void TimeHelp::setTodayProvider(std::function<QDate()> today)
{
    todayProvider() = std::move(today);
}

std::optional<qint64> TimeHelp::daysFromToday(const QString &date)
{
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    // Two whole days: the plain difference, the same as the seconds between
    // their midnights counted in whole days, without a summer-time hour
    // turning 25 hours into two days.
    return today().daysTo(day);
}

TimeHelp::DueDays TimeHelp::dueDays(const QString &date)
{
    const std::optional<qint64> days = daysFromToday(date);
    if (!days)
        return {};
    // Both a past date and a date up to seven days ahead count as soon: -3 and 7 give true, 8
    // gives false.
    return {*days, *days <= 7};
}

QString TimeHelp::captchaCountdownTitle(int counter)
{
    return QStringLiteral("(%1)重新获取").arg(counter);
}

QString TimeHelp::backIntegralShopTitle(int counter)
{
    return QStringLiteral("(%1s)返回积分商城").arg(counter);
}

namespace {

qint64 secondsOf(const QString &text, const QString &format)
{
    // Read, write back and read again, so only what the format can express
    // counts; what does not parse counts as the epoch.
    const QDateTime first = QDateTime::fromString(text, format);
    if (!first.isValid())
        return 0;
    const QDateTime second = QDateTime::fromString(first.toString(format), format);
    return second.isValid() ? second.toSecsSinceEpoch() : 0;
}

} // namespace

qint64 TimeHelp::numberOfSecondsFromTodayByStartTime(const QString &startTime, const QString &endTime,
                                                      const QString &timeStringFormat)
{
    // Either text that cannot be read counts as 0 seconds. So an unreadable start with a readable
    // end gives the end's full seconds since the epoch.
    return secondsOf(endTime, timeStringFormat) - secondsOf(startTime, timeStringFormat);
}

qint64 TimeHelp::wholeUnits(qint64 seconds, qint64 unit)
{
    // C++ division truncates toward zero, so 61 s in minutes gives 1 + 1 = 2, and -61 s gives -1 +
    // 1 = 0.
    return seconds / unit + (seconds % unit != 0 ? 1 : 0);
}

qint64 TimeHelp::numberOfMinutesFromTodayByStartTime(const QString &startTime, const QString &endTime,
                                                      const QString &timeStringFormat)
{
    return wholeUnits(numberOfSecondsFromTodayByStartTime(startTime, endTime, timeStringFormat), 60);
}

qint64 TimeHelp::numberOfHoursFromTodayByStartTime(const QString &startTime, const QString &endTime,
                                                    const QString &timeStringFormat)
{
    return wholeUnits(numberOfSecondsFromTodayByStartTime(startTime, endTime, timeStringFormat), 3600);
}

qint64 TimeHelp::numberOfDaysFromTodayByStartTime(const QString &startTime, const QString &endTime,
                                                   const QString &timeStringFormat)
{
    return wholeUnits(numberOfSecondsFromTodayByStartTime(startTime, endTime, timeStringFormat), 86400);
}

QString TimeHelp::setTimeInt(double time, const QString &timeFormat, const QString &timeZone)
{
    // Beyond about 285,000 years the milliseconds no longer fit; such a time
    // is as meaningless as a negative one.
    const QDateTime date = (time > 0 && time < 9.0e15)
        ? QDateTime::fromMSecsSinceEpoch(qint64(std::llround(time * 1000.0)))
        : QDateTime::currentDateTime();
    // Only a null format gives the seconds. An empty but non-null format goes on to toString.
    if (timeFormat.isNull())
        return QString::number(date.toSecsSinceEpoch());

    QTimeZone zone;
    if (!timeZone.isNull())
        zone = QTimeZone(timeZone.toUtf8());
    // A zone name Qt does not know falls back to the system zone, just as a null name does.
    if (!zone.isValid())
        zone = QTimeZone::systemTimeZone();
    return date.toTimeZone(zone).toString(timeFormat);
}
