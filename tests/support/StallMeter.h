#pragma once

// A watchdog of the GUI thread for walks and benchmarks: what a merchant
// feels as a screen that stops answering while the app works.
//
// A thread of its own posts a beat to the GUI thread, waits until the event
// loop has handled it, rests a few milliseconds and posts the next. The time
// from posting to handling is how long an input event would have waited;
// every such gap over 16 ms (a missed frame) is recorded with the step the
// walk was at when the gap began (StallMeter::step). A step is named "flow: move"; the flow is
// the text before the first ": " (the whole name when there is none).
//
// A gap that held the first load of the web engine's or the camera's plugin
// (PluginLoader::load on the GUI thread) is named as such: that first load
// is the price of the plugin, paid once. Only the load itself, from its
// start to its end, is excused; the rest of the gap counts as any other
// gap, so a stall that happens beside the load cannot hide under its name.
// Likewise the time a sandbox inside the test process spent answering on the
// GUI thread (SandboxServer::answeringOnMainThreadNs) is the server's, not
// the app's: a real server answers from another machine. It too is taken
// out of the "other" figure only for the stretch it took.
//
// The walk's own set-up on the GUI thread (a test building an answer of
// megabytes for its sandbox) is the walk's, not the app's: a stretch in a
// StallMeter::SetUp scope is taken out of the "other" figure as well.
//
// It reports, never judges: table() and tableText() give per flow the longest
// gap (with its step) and the count over 50 ms. Started with
// StallMeter::start(), the process-wide meter prints its table to stdout when
// the application ends, and appends it to the file that STALL_REPORT names
// (one tab-separated row a flow) for a runner that gathers several walks;
// while the walk runs, STALL_REPORT.partial holds the rows so far and a last
// line "step<TAB>the step named last", for a walk the runner has to stop.
// STALL_GAPS names a file to append every gap over 50 ms to (flow, step,
// milliseconds, start on the monotonic clock in ns), for matching the gaps
// with a profiler's samples.

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <algorithm>
#include <condition_variable>
#include <chrono>
#include <mutex>
#include <thread>

class StallMeter : public QObject
{
public:
    // A gap longer than this is recorded: one frame at 60 Hz.
    static constexpr double kRecordMs = 16.0;
    // A gap longer than this is a stall the merchant notices.
    static constexpr double kStallMs = 50.0;

    struct Gap
    {
        QString flow;
        QString step;
        double ms = 0;
        // When the gap began, in nanoseconds of the monotonic clock (the one
        // `perf record -k CLOCK_MONOTONIC` stamps its samples with).
        qint64 beganNs = 0;
        // Non-empty when a heavy plugin was first loaded during the gap:
        // "first load of the web engine", "first load of the camera".
        QString firstLoad;
        // The part of the gap that load took.
        double firstLoadMs = 0;
        // The part of the gap the sandbox inside the test process spent
        // answering on the GUI thread (a real server answers from elsewhere).
        double sandboxMs = 0;
        // The part of the gap the walk spent setting itself up (SetUp).
        double setUpMs = 0;
        // The gap without the first load, the sandbox's answering and the
        // walk's set-up.
        double otherMs() const { return std::max(0.0, ms - firstLoadMs - sandboxMs - setUpMs); }
    };

    struct FlowRow
    {
        QString flow;
        double longestMs = 0;
        QString longestStep;
        // The first load named for the longest gap, if any.
        QString longestFirstLoad;
        // The longest gap, a first load of a heavy plugin taken out of it.
        double longestOtherMs = 0;
        int over50 = 0;
        int over16 = 0;
        int beats = 0;
    };

    // Marks the walk's own work on the GUI thread while it lives:
    //   { const StallMeter::SetUp setUp; sandbox->setOverride(..., huge answer); }
    class SetUp
    {
    public:
        SetUp();
        ~SetUp();
        SetUp(const SetUp &) = delete;
        SetUp &operator=(const SetUp &) = delete;

    private:
        qint64 m_beganNs;
    };

    explicit StallMeter(QObject *parent = nullptr);
    ~StallMeter() override;

    // The process-wide meter, started on first use; it prints and stops when
    // the application ends.
    static StallMeter *start();
    // The process-wide meter, or nullptr when none was started.
    static StallMeter *running();
    // Names what the walk is doing now for the running meter (no-op without one).
    static void step(const QString &name);

    void begin();
    void stop();
    bool isRunning() const { return m_thread.joinable(); }
    void setStep(const QString &name);
    QString currentStep() const { return m_step; }

    // Beats posted by the watchdog and beats the GUI thread answered.
    quint64 beatsPosted() const { return m_posted.load(); }
    quint64 beatsAnswered() const { return m_answeredCount; }

    QList<Gap> gaps() const { return m_gaps; }
    // Flows in the order they were first stepped into.
    QList<FlowRow> table() const;
    QString tableText() const;
    // One line a flow: flow, longest ms, step, first load, longest other ms,
    // over 50, over 16, beats; tab-separated.
    QString reportRows() const;

    // The flow of a step's name.
    static QString flowOf(const QString &step);

private:
    // The step that was named at that moment (the last one before it).
    QString stepAt(std::chrono::steady_clock::time_point at) const;
    void watch();
    void beat(std::chrono::steady_clock::time_point posted);
    // Names the first loads of heavy plugins that ran inside the gap and
    // gives the milliseconds they took of it.
    QString firstLoadsIn(qint64 beganNs, qint64 endedNs, double *loadMs);
    FlowRow &rowFor(const QString &flow);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_answered = false;
    std::atomic<quint64> m_posted{0};
    quint64 m_answeredCount = 0;

    QString m_step;
    // The latest steps with the moment each was named, newest last: a gap
    // belongs to the step that was running when it began.
    QList<std::pair<std::chrono::steady_clock::time_point, QString>> m_recentSteps;
    QList<Gap> m_gaps;
    QList<FlowRow> m_rows;
    QHash<QString, int> m_rowIndex;
    QSet<QString> m_heavySeen;
};
