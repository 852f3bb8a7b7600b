#include "platform/PluginLoader.h"
#include "support/StallMeter.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// The watchdog the walks print their gaps with: a GUI thread held busy is
// seen as a gap of at least that long, under the step that held it, and a
// thread that keeps returning to its event loop shows none over 50 ms.
class TestStallMeter : public QObject
{
    Q_OBJECT

    // Holds the GUI thread busy, without returning to the event loop, for
    // `ms` after a beat was posted that it has not answered: that beat waits
    // at least so long, however late the watchdog got to post it.
    static void holdBusy(const StallMeter &meter, int ms)
    {
        const quint64 answered = meter.beatsAnswered();
        QElapsedTimer waited;
        waited.start();
        while (meter.beatsPosted() <= answered && waited.elapsed() < 5000) {
        }
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < ms) {
        }
    }

    // Lets the event loop run until the meter answered `beats` more beats.
    static bool answerBeats(const StallMeter &meter, quint64 beats)
    {
        const quint64 target = meter.beatsAnswered() + beats;
        return QTest::qWaitFor([&] { return meter.beatsAnswered() >= target; }, 5000);
    }

private slots:
    void flowIsTheNameBeforeTheColon_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("flow");
        QTest::newRow("flow and move") << u"bills: tab 申请退款"_s << u"bills"_s;
        QTest::newRow("flow with a note") << u"wallet (new merchant): open"_s << u"wallet (new merchant)"_s;
        QTest::newRow("only the first colon") << u"top-up: web pay: gateway"_s << u"top-up"_s;
        QTest::newRow("no flow named") << u"open 关于我们"_s << u"open 关于我们"_s;
        QTest::newRow("a colon without a blank") << u"at 10:30"_s << u"at 10:30"_s;
    }

    void flowIsTheNameBeforeTheColon()
    {
        QFETCH(QString, step);
        QFETCH(QString, flow);
        QCOMPARE(StallMeter::flowOf(step), flow);
    }

    void busyThreadIsRecordedUnderItsStep()
    {
        StallMeter meter;
        meter.begin();
        meter.setStep(u"bills: open"_s);
        QVERIFY(answerBeats(meter, 3));
        holdBusy(meter, 80);
        meter.setStep(u"bills: next page"_s);
        QVERIFY(answerBeats(meter, 3));
        meter.setStep(u"wallet: open"_s);
        QVERIFY(answerBeats(meter, 3));
        holdBusy(meter, 30);
        QVERIFY(answerBeats(meter, 3));
        meter.stop();

        const QList<StallMeter::FlowRow> rows = meter.table();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).flow, u"bills"_s);
        QVERIFY2(rows.at(0).longestMs >= 80, qPrintable(meter.tableText()));
        // The gap ends while the step that held the thread is still named.
        QCOMPARE(rows.at(0).longestStep, u"bills: open"_s);
        QVERIFY(rows.at(0).over50 >= 1);
        QVERIFY(rows.at(0).over16 >= rows.at(0).over50);
        QCOMPARE(rows.at(1).flow, u"wallet"_s);
        QVERIFY2(rows.at(1).longestMs >= 30, qPrintable(meter.tableText()));
        QVERIFY(rows.at(1).over16 >= 1);
        QVERIFY(rows.at(0).beats >= 6 && rows.at(1).beats >= 6);
        const QList<StallMeter::Gap> gaps = meter.gaps();
        QVERIFY(std::any_of(gaps.cbegin(), gaps.cend(), [](const StallMeter::Gap &gap) {
            return gap.step == u"bills: open"_s && gap.ms >= 80 && gap.firstLoad.isEmpty();
        }));

        const QString text = meter.tableText();
        QVERIFY2(text.contains(u"bills: open"_s), qPrintable(text));
        const QStringList report = meter.reportRows().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(report.size(), 2);
        QCOMPARE(report.at(0).split(u'\t').size(), 8);
        QCOMPARE(report.at(0).split(u'\t').at(0), u"bills"_s);
    }

    // A gap that held a heavy plugin's first load is named for it, but only
    // the load's own time is taken out: the GUI thread held busy before and
    // after the load in the same gap still counts as a stall.
    void firstLoadIsTakenOutOnlyForItsOwnTime()
    {
        StallMeter meter;
        meter.begin();
        meter.setStep(u"camera: open"_s);
        QVERIFY(answerBeats(meter, 3));
        holdBusy(meter, 70);
        QVERIFY(PluginLoader::load(u"libchenghe_media.so"_s, "media"));
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < 70) {
        }
        QVERIFY(answerBeats(meter, 3));
        // A second load finds the plugin loaded: no first load to name.
        holdBusy(meter, 60);
        QVERIFY(PluginLoader::load(u"libchenghe_media.so"_s, "media"));
        QVERIFY(answerBeats(meter, 3));
        meter.stop();

        const QList<StallMeter::Gap> gaps = meter.gaps();
        const auto named = std::find_if(gaps.cbegin(), gaps.cend(),
                                        [](const StallMeter::Gap &gap) { return !gap.firstLoad.isEmpty(); });
        QVERIFY2(named != gaps.cend(), qPrintable(meter.tableText()));
        QVERIFY2(named->firstLoad.contains(u"Qt Multimedia"_s), qPrintable(named->firstLoad));
        QVERIFY(named->ms >= 140);
        QVERIFY(named->firstLoadMs > 0);
        QVERIFY2(named->otherMs() >= 140, qPrintable(QString::number(named->otherMs())));
        QCOMPARE(std::count_if(gaps.cbegin(), gaps.cend(),
                               [](const StallMeter::Gap &gap) { return !gap.firstLoad.isEmpty(); }),
                 1);
        const QList<StallMeter::FlowRow> rows = meter.table();
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows.at(0).longestOtherMs >= 140);
    }

    // Once stopped, the watchdog posts nothing more: a meter left behind by
    // a walk never wakes the event loop of the tests after it.
    void stopEndsTheWatch()
    {
        StallMeter meter;
        meter.begin();
        QVERIFY(meter.isRunning());
        meter.setStep(u"list: wait for an answer"_s);
        QVERIFY(answerBeats(meter, 5));
        meter.stop();
        QVERIFY(!meter.isRunning());
        const quint64 posted = meter.beatsPosted();
        QTest::qWait(50);
        QCOMPARE(meter.beatsPosted(), posted);
        QVERIFY(meter.beatsAnswered() <= posted);
        QCOMPARE(meter.table().size(), 1);
        QVERIFY(meter.table().at(0).beats >= 5);
    }
};

APP_TEST_MAIN(TestStallMeter)
#include "tst_stallmeter.moc"
