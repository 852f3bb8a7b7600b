/*
 * Tests the countdown and time helpers. Each test starts with a manual clock installed, which the
 * test moves forward by hand, so ticks and finishes happen at exact points instead of after real
 * waits. The tests also cover the countdown titles, the span helpers that read two formatted times
 * and count the units between them, and unix-time formatting. Spans are read in the system zone,
 * so the zone is pinned once before any test runs. After each test the clock is uninstalled, so
 * the default clock is back for the next one and for the real-ticker test.
 */
#include "support/TestMain.h"
#include "util/CountdownClock.h"
#include "util/TimeHelp.h"

#include <QDateTime>
#include <QTest>
#include <QSignalSpy>
#include <QTimeZone>

using namespace Qt::StringLiterals;

class TestTime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Spans are read in the system zone: fix it, so a daylight-saving
        // change of the machine's zone cannot shift them.
        qputenv("TZ", "Asia/Shanghai");
    }
    // Runs before every test function, so any countdown a test starts is driven by m_clock and
    // only moves when the test calls advance.
    void init() { CountdownClock::install(&m_clock); }
    // Uninstalling after each test means CountdownClock::instance() falls back to the real clock,
    // as manualClockTellsTheTime checks at its end.
    void cleanup() { CountdownClock::install(nullptr); }

    // Steps 60..1 one second apart, the first at once, and the finish one
    // second after the step with 1.
    void countdownStepsSecondBySecond()
    {
        // The first step fires at once, the next steps fire exactly 1000 ms apart, and the finish
        // fires 1000 ms after the step with 1.
        QList<int> steps;
        int finished = 0;
        QObject owner;
        // The table expects TimeHelp::captchaSeconds to start at 60. The first step is checked
        // right after this call, before the clock has moved at all.
        Countdown *c = TimeHelp::countdown(TimeHelp::captchaSeconds, &owner, [&](int n) { steps << n; },
                                           [&] { ++finished; });
        QCOMPARE(steps, QList<int>{60});
        // Pass for second 1: after 999 ms there is still one step. The 1000th ms brings the second
        // step, 59. Each pass moves 1000 ms, and steps.last() equals 60 minus the pass number.
        for (int second = 1; second < 60; ++second) {
            m_clock.advance(999);
            QCOMPARE(steps.size(), second);
            m_clock.advance(1);
            QCOMPARE(steps.size(), second + 1);
            QCOMPARE(steps.last(), 60 - second);
        }
        QCOMPARE(steps.last(), 1);
        QCOMPARE(finished, 0);
        QVERIFY(c->isRunning());
        // The step with 1 came at 59000 ms, so the finish is due at 60000 ms, which this advance
        // reaches.
        m_clock.advance(1000);
        QCOMPARE(finished, 1);
        QVERIFY(!c->isRunning());
        // A further 10 s brings no extra step or finish. The ticker count of zero shows the
        // countdown stopped its ticker after finishing.
        m_clock.advance(10000);
        QCOMPARE(finished, 1);
        QCOMPARE(steps.size(), 60);
        QCOMPARE(m_clock.activeTickerCount(), 0);
    }

    // TimeHelp::backSeconds yields three steps (3, 2, 1) at 0, 1000 and 2000 ms, and the operation
    // at 3000 ms.
    void returnCountdownRunsOperationAfterThreeSeconds()
    {
        QStringList titles;
        int operations = 0;
        QObject owner;
        TimeHelp::countdown(TimeHelp::backSeconds, &owner, [&](int n) { titles << TimeHelp::backIntegralShopTitle(n); },
                            [&] { ++operations; });
        m_clock.advance(2000);
        // Each step's text comes from backIntegralShopTitle with the step's number, so all three
        // titles are present after 2000 ms.
        QCOMPARE(titles, (QStringList{u"(3s)返回积分商城"_s, u"(2s)返回积分商城"_s, u"(1s)返回积分商城"_s}));
        QCOMPARE(operations, 0);
        m_clock.advance(1000);
        QCOMPARE(operations, 1);
    }

    // Steps fire at 0, 1000, …, 5000 ms, which is six steps with values 60 to 55. After cancel no
    // more steps come and no finish comes, even past the original 60 s.
    void cancelledCountdownNeverFinishes()
    {
        QList<int> steps;
        int finished = 0;
        QObject owner;
        Countdown *c = TimeHelp::countdown(60, &owner, [&](int n) { steps << n; }, [&] { ++finished; });
        m_clock.advance(5000);
        c->cancel();
        m_clock.advance(120000);
        QCOMPARE(steps.size(), 6);
        QCOMPARE(finished, 0);
        QVERIFY(!c->isRunning());
    }

    // The manual clock's wall time starts where the test puts it and moves
    // with the ticks.
    void manualClockTellsTheTime()
    {
        // setNow fixes the manual clock's wall time. advance then moves it by the same
        // milliseconds it feeds to the tickers: 90000 ms gives start plus 90 s.
        const QDateTime start(QDate(2024, 5, 1), QTime(10, 0, 30));
        m_clock.setNow(start);
        QCOMPARE(CountdownClock::instance()->now(), start);
        m_clock.advance(90 * 1000);
        QCOMPARE(CountdownClock::instance()->now(), start.addSecs(90));
        // With nothing installed, instance() reports real time. The one-second tolerance covers
        // the gap between the two reads.
        CountdownClock::install(nullptr);
        QVERIFY(qAbs(CountdownClock::instance()->now().secsTo(QDateTime::currentDateTime())) <= 1);
    }

    // The countdown goes away with its owner. Only the step fired at creation is counted, and the
    // 5000 ms that follow add nothing. The finish callback is left empty here.
    void countdownDiesWithOwner()
    {
        int steps = 0;
        auto *owner = new QObject;
        TimeHelp::countdown(60, owner, [&](int) { ++steps; }, {});
        delete owner;
        m_clock.advance(5000);
        QCOMPARE(steps, 1);
    }

    void titles()
    {
        // The title puts the remaining count in parentheses before fixed text, for the top and
        // bottom values.
        QCOMPARE(TimeHelp::captchaCountdownTitle(60), u"(60)重新获取"_s);
        QCOMPARE(TimeHelp::captchaCountdownTitle(1), u"(1)重新获取"_s);
    }

    // The real clock ticks too (one short run, waited on, not slept).
    void realClockTicks()
    {
        // This test works on a RealCountdownClock of its own rather than the manual one, so the
        // manual clock is uninstalled first.
        CountdownClock::install(nullptr);
        RealCountdownClock real;
        QObject owner;
        CountdownTicker *t = real.startTicker(10, &owner);
        QSignalSpy spy(t, &CountdownTicker::ticked);
        // QSignalSpy::wait returns as soon as one ticked signal arrives, or false after 2000 ms,
        // so the test does not sleep for a fixed time.
        QVERIFY(spy.wait(2000));
        t->stop();
        QVERIFY(!t->isActive());
    }

    // Each row gives two times and the format to parse them with, then the span each helper must
    // return: seconds, minutes, hours and days from start to end.
    void spans_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("format");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<qint64>("hours");
        QTest::addColumn<qint64>("days");

        const QString hm = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        const QString day = QStringLiteral("yyyy-MM-dd");
        // Seconds are end minus start, so a one-second step backwards gives -1. The rows pin how
        // each coarser unit comes out for short spans: here 1 minute, 1 hour and 1 day.
        QTest::newRow("one second back") << u"2024-05-10 12:00:01"_s << u"2024-05-10 12:00:00"_s << hm
                                         << qint64(-1) << qint64(1) << qint64(1) << qint64(1);
        QTest::newRow("equal") << u"2024-05-10 12:00:00"_s << u"2024-05-10 12:00:00"_s << hm << qint64(0)
                               << qint64(0) << qint64(0) << qint64(0);
        // When neither text parses, every unit is 0.
        QTest::newRow("both unparseable") << u"x"_s << u"y"_s << hm << qint64(0) << qint64(0) << qint64(0)
                                          << qint64(0);
        QTest::newRow("-30 s") << u"2024-05-10 12:00:30"_s << u"2024-05-10 12:00:00"_s << hm << qint64(-30)
                               << qint64(1) << qint64(1) << qint64(1);
        QTest::newRow("-90 s") << u"2024-05-10 12:01:30"_s << u"2024-05-10 12:00:00"_s << hm << qint64(-90)
                               << qint64(0) << qint64(1) << qint64(1);
        QTest::newRow("-60 s") << u"2024-05-10 12:01:00"_s << u"2024-05-10 12:00:00"_s << hm << qint64(-60)
                               << qint64(-1) << qint64(1) << qint64(1);
        QTest::newRow("-120 s") << u"2024-05-10 12:02:00"_s << u"2024-05-10 12:00:00"_s << hm << qint64(-120)
                                << qint64(-2) << qint64(1) << qint64(1);
        // A 90 s span gives 2 minutes, and the 3900 s row below gives 65 minutes and 2 hours.
        // Whole units come out exact: 86400 s gives 1440 minutes, 24 hours and 1 day, in either
        // direction.
        QTest::newRow("90 s ceiling") << u"2024-05-10 12:00:00"_s << u"2024-05-10 12:01:30"_s << hm << qint64(90)
                                      << qint64(2) << qint64(1) << qint64(1);
        QTest::newRow("next day") << u"2024-05-10"_s << u"2024-05-11"_s << day << qint64(86400) << qint64(1440)
                                  << qint64(24) << qint64(1);
        QTest::newRow("previous day") << u"2024-05-11"_s << u"2024-05-10"_s << day << qint64(-86400)
                                      << qint64(-1440) << qint64(-24) << qint64(-1);
        QTest::newRow("minutes format") << u"2024-05-10 12:00"_s << u"2024-05-10 13:05"_s
                                        << u"yyyy-MM-dd HH:mm"_s << qint64(3900) << qint64(65) << qint64(2)
                                        << qint64(1);
    }

    // The same start, end and format go to all four helpers, so one row checks that the units
    // agree.
    void spans()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, format);
        QFETCH(qint64, seconds);
        QFETCH(qint64, minutes);
        QFETCH(qint64, hours);
        QFETCH(qint64, days);
        QCOMPARE(TimeHelp::numberOfSecondsFromTodayByStartTime(start, end, format), seconds);
        QCOMPARE(TimeHelp::numberOfMinutesFromTodayByStartTime(start, end, format), minutes);
        QCOMPARE(TimeHelp::numberOfHoursFromTodayByStartTime(start, end, format), hours);
        QCOMPARE(TimeHelp::numberOfDaysFromTodayByStartTime(start, end, format), days);
    }

    // If only the start fails to parse, the seconds equal the end's own epoch seconds, as though
    // the start were time zero. The end is parsed here in the zone pinned by initTestCase, so both
    // sides agree.
    void oneUnparseableCountsAsEpoch()
    {
        const QString format = QStringLiteral("yyyy-MM-dd");
        const qint64 end = QDateTime::fromString(u"2024-05-10"_s, format).toSecsSinceEpoch();
        QCOMPARE(TimeHelp::numberOfSecondsFromTodayByStartTime(u"garbage"_s, u"2024-05-10"_s, format), end);
    }

    void formatUnixTime()
    {
        // 2024-01-02 03:04:05 UTC
        const double t = 1704164645.0;
        // The third argument names the zone for the output. UTC+8 turns 03:04 into 11:04 in the
        // next check.
        QCOMPARE(TimeHelp::setTimeInt(t, u"yyyy-MM-dd HH:mm:ss"_s, u"UTC"_s), u"2024-01-02 03:04:05"_s);
        QCOMPARE(TimeHelp::setTimeInt(t, u"yyyy-MM-dd HH:mm"_s, u"Asia/Shanghai"_s), u"2024-01-02 11:04"_s);
        // With only the time given, the result is the whole seconds as digits. The next check
        // shows a fraction of .9 is dropped, not rounded.
        QCOMPARE(TimeHelp::setTimeInt(t), u"1704164645"_s);
        QCOMPARE(TimeHelp::setTimeInt(1704164645.9), u"1704164645"_s);
        // An unknown zone falls back to the system zone rather than failing.
        QVERIFY(!TimeHelp::setTimeInt(t, u"yyyy"_s, u"Nowhere/Zone"_s).isEmpty());
    }

    // Both rows stand for times the formatter treats as "now".
    void formatNowForZeroOrNegative_data()
    {
        QTest::addColumn<double>("time");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -5.0;
    }

    void formatNowForZeroOrNegative()
    {
        QFETCH(double, time);
        // Reading the clock before and after the call brackets the value the formatter used, so
        // the check holds without knowing the exact second.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const QString text = TimeHelp::setTimeInt(time);
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        QVERIFY(ok);
        QVERIFY(value >= before && value <= after);
        // With a format and zone, "now" is formatted too: the year in UTC matches the current UTC
        // year.
        QCOMPARE(TimeHelp::setTimeInt(time, u"yyyy"_s, u"UTC"_s),
                 QString::number(QDateTime::currentDateTimeUtc().date().year()));
    }

private:
    // One manual clock lives as long as the test object. init installs it by address before every
    // test function.
    ManualCountdownClock m_clock;
};

APP_TEST_MAIN(TestTime)
#include "tst_time.moc"
