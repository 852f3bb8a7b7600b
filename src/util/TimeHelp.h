#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class CountdownTicker;

// One running countdown: steps from its start value down to 1, one step a
// second with the first at once, then finishes. It is the "timer" a screen
// keeps while an SMS countdown runs; cancelling it stops every later step and
// the finish, so the screen decides the button's state itself.
class Countdown : public QObject
{
    Q_OBJECT
public:
    using StepBlock = std::function<void(int counter)>;
    using FinishBlock = std::function<void()>;

    Countdown(int from, StepBlock step, FinishBlock finish, QObject *parent = nullptr);

    // Runs the first step at once, then ticks on CountdownClock::instance().
    void start();
    void cancel();
    bool isRunning() const { return m_running; }
    int counter() const { return m_counter; }

private:
    void fire();

    int m_counter;
    StepBlock m_step;
    FinishBlock m_finish;
    QPointer<CountdownTicker> m_ticker;
    bool m_running = false;
};

class TimeHelp
{
public:
    TimeHelp() = delete;

    // The length of the SMS-code wait and of the return countdown.
    static constexpr int captchaSeconds = 60;
    static constexpr int backSeconds = 3;

    // A started countdown owned by `owner` (it dies with it).
    static Countdown *countdown(int from, QObject *owner, Countdown::StepBlock step,
                                Countdown::FinishBlock finish);

    // Runs `then` once, `ms` from now on CountdownClock::instance(), unless
    // `context` is destroyed first. The screens' delays (a pop a second after
    // a success, a reset after a drawing) use it, so tests advance a manual
    // clock instead of sleeping. The returned ticker stops it early.
    static CountdownTicker *after(int ms, QObject *context, std::function<void()> then);

    // "(60)重新获取" — the disabled send button while the wait runs.
    static QString captchaCountdownTitle(int counter);
    // "(3s)返回积分商城" — the return button while its countdown runs.
    static QString backIntegralShopTitle(int counter);

    // Signed whole seconds from start to end; both texts are read with the
    // same date format in the system time zone, and an unreadable text counts
    // as the start of 1970 (UTC).
    static qint64 numberOfSecondsFromTodayByStartTime(const QString &startTime, const QString &endTime,
                                                       const QString &timeStringFormat);
    // Whole minutes, hours, days: the quotient truncated toward zero, plus one
    // whenever there is a remainder (for negative spans too, as the screens
    // have always counted).
    static qint64 numberOfMinutesFromTodayByStartTime(const QString &startTime, const QString &endTime,
                                                       const QString &timeStringFormat);
    static qint64 numberOfHoursFromTodayByStartTime(const QString &startTime, const QString &endTime,
                                                     const QString &timeStringFormat);
    static qint64 numberOfDaysFromTodayByStartTime(const QString &startTime, const QString &endTime,
                                                    const QString &timeStringFormat);
    // The rule above on a span in seconds.
    static qint64 wholeUnits(qint64 seconds, qint64 unit);

    // Today's date in the system time zone: the day that "days left" texts
    // (bills due, vouchers ending) count from. Tests fix it with
    // setTodayProvider; an empty provider goes back to the system's date.
    static QDate today();
    static void setTodayProvider(std::function<QDate()> today);

    // Whole days from today to a "yyyy-MM-dd" date (0 for today, negative
    // once it has passed); nothing for a text that does not read as such a
    // date, so no screen counts from 1970.
    static std::optional<qint64> daysFromToday(const QString &date);

    // A due date as the bills show it: the days left (negative once passed)
    // and whether it falls within a week. A date that does not read gives 0
    // days and not due soon, rather than flagging the bill as urgent.
    struct DueDays
    {
        qint64 days = 0;
        bool soon = false;
    };
    static DueDays dueDays(const QString &date);

    // A Unix time (seconds; 0 or less means now) in the given date format and
    // time zone (null: the system zone). Without a format: the whole seconds.
    static QString setTimeInt(double time, const QString &timeFormat = {}, const QString &timeZone = {});
};
