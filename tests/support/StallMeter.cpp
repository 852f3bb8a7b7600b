/*
 * Measures how quickly the GUI thread answers, using a heartbeat. watch() runs on its own thread:
 * it posts a queued beat() to the meter's thread, waits under m_mutex until beat() sets
 * m_answered, rests kRest, and repeats. beat() assigns each gap to the step that was named when
 * the beat was posted. It then splits out first plugin loads, sandbox answering and SetUp
 * stretches, and adds the gap to its flow's row. The watchdog shares m_stopping and m_answered
 * under the mutex, and m_posted is atomic. The process-wide meter sits in g_meter, and printAtExit
 * reports it and frees it.
 */
#include "StallMeter.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QStringList>

#include "platform/PluginLoader.h"
#include "sandbox/SandboxServer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The rest between two beats: often enough that a gap is seen to within a
// few milliseconds, rare enough to cost the walk nothing.
constexpr auto kRest = std::chrono::milliseconds(4);

// Plugins whose first load is a known, one-time price (they map the web
// engine's and Qt Multimedia's libraries), by file, and how the table names it.
struct HeavyLibrary
{
    const char *file;
    const char *name;
};
// Plugins are matched by exact file name against PluginLoader's records; a plugin missing from
// this list is never named as a first load, however long it takes.
constexpr HeavyLibrary kHeavyLibraries[] = {
    {"libchenghe_webpage.so", "first load of the web engine"},
    // The camera and the number pads' key sounds share it.
    {"libchenghe_media.so", "first load of Qt Multimedia (camera, key sounds)"},
};

qint64 nanosOf(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

StallMeter *g_meter = nullptr;

// The walk's set-up stretches (SetUp), oldest first, on the GUI thread; the
// beats that read them are handled there too.
std::vector<std::pair<qint64, qint64>> &setUpStretches()
{
    // This is a function-local static, so the list exists before any SetUp ends, whether or not a
    // meter was started.
    static std::vector<std::pair<qint64, qint64>> stretches;
    return stretches;
}

// How much of a gap the walk's set-up took (the stretches do not overlap).
double setUpMsIn(qint64 beganNs, qint64 endedNs)
{
    // Each stretch is clipped to the gap, and a negative overlap counts as zero. For a gap from
    // 100 to 160 ms, a stretch from 140 to 190 ms adds 160 − 140 = 20 ms, and a stretch ending at
    // 90 ms adds nothing.
    qint64 total = 0;
    for (const auto &[began, ended] : setUpStretches())
        total += std::max<qint64>(0, std::min(ended, endedNs) - std::max(began, beganNs));
    return double(total) / 1e6;
}

QString millis(double ms)
{
    return QString::number(ms, 'f', 1);
}

// qAddPostRoutine runs this while the QCoreApplication is destroyed. The watchdog is stopped
// first, so no beat is posted while the results are read. g_meter is then cleared, so a later call
// returns at once.
void printAtExit()
{
    if (!g_meter)
        return;
    g_meter->stop();
    const QByteArray text = g_meter->tableText().toUtf8();
    std::fputs(text.constData(), stdout);
    std::fflush(stdout);
    const QString gapsPath = qEnvironmentVariable("STALL_GAPS");
    if (!gapsPath.isEmpty()) {
        QFile gaps(gapsPath);
        if (gaps.open(QIODevice::Append | QIODevice::Text)) {
            for (const StallMeter::Gap &gap : g_meter->gaps()) {
                // Only stalls are written to the gaps file; gaps between 16 and 50 ms appear only
                // in the table's counts.
                if (gap.ms > StallMeter::kStallMs)
                    gaps.write(QStringLiteral("%1\t%2\t%3\t%4\n")
                                   .arg(gap.flow, gap.step, millis(gap.ms))
                                   .arg(gap.beganNs)
                                   .toUtf8());
            }
        }
    }
    const QString path = qEnvironmentVariable("STALL_REPORT");
    if (!path.isEmpty()) {
        QFile report(path);
        if (report.open(QIODevice::Append | QIODevice::Text))
            report.write(g_meter->reportRows().toUtf8());
    }
    delete g_meter;
    g_meter = nullptr;
}

} // namespace

StallMeter::SetUp::SetUp()
    : m_beganNs(nanosOf(Clock::now()))
{
}

StallMeter::SetUp::~SetUp()
{
    auto &stretches = setUpStretches();
    stretches.emplace_back(m_beganNs, nanosOf(Clock::now()));
    // Only the newest 256 stretches are kept; a gap older than all of them has no set-up time
    // taken out.
    if (stretches.size() > 256)
        stretches.erase(stretches.begin());
}

StallMeter::StallMeter(QObject *parent)
    : QObject(parent)
{
    // Plugins loaded before the meter started are nobody's first load.
    for (const PluginLoader::Load &load : PluginLoader::loads())
        m_heavySeen.insert(load.fileName);
}

StallMeter::~StallMeter()
{
    stop();
}

// Later calls return the same meter without starting a second thread or registering printAtExit
// again.
StallMeter *StallMeter::start()
{
    if (!g_meter) {
        g_meter = new StallMeter;
        g_meter->begin();
        qAddPostRoutine(printAtExit);
    }
    return g_meter;
}

StallMeter *StallMeter::running()
{
    return g_meter;
}

void StallMeter::step(const QString &name)
{
    if (g_meter)
        g_meter->setStep(name);
}

QString StallMeter::flowOf(const QString &step)
{
    const qsizetype colon = step.indexOf(QStringLiteral(": "));
    // Requiring colon > 0 keeps a name that starts with ": " whole: "Login: submit" gives "Login",
    // while "Login" and ": x" stay as they are.
    return colon > 0 ? step.left(colon) : step;
}

void StallMeter::begin()
{
    if (m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    m_thread = std::thread([this] { watch(); });
}

void StallMeter::stop()
{
    // m_stopping is set under the mutex before the notify, so both waits in watch() see it. join()
    // then waits for the loop to exit; the destructor depends on this, because destroying a
    // joinable std::thread terminates the process.
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void StallMeter::setStep(const QString &name)
{
    m_step = name;
    m_recentSteps.append({Clock::now(), name});
    if (m_recentSteps.size() > 64)
        m_recentSteps.removeFirst();
    // Creating the row here, before any beat lands in it, orders the flows by when they were first
    // stepped into.
    rowFor(flowOf(name));
    // A walk stopped from outside (a screen that held the thread past the
    // runner's patience) never reaches printAtExit: the rows so far and the
    // step it was in are kept beside the report as it goes.
    if (this == g_meter) {
        const QString path = qEnvironmentVariable("STALL_REPORT");
        if (!path.isEmpty()) {
            // The file is truncated and rewritten at each step, so it holds the latest rows and
            // the latest step.
            QFile partial(path + QStringLiteral(".partial"));
            if (partial.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                partial.write((reportRows() + QStringLiteral("step\t") + name + u'\n').toUtf8());
        }
    }
}

QString StallMeter::stepAt(Clock::time_point at) const
{
    // Steps are searched newest first, and the first one named at or before the moment wins. With
    // step A named at 10 ms and B at 20 ms, a beat posted at 15 ms belongs to A.
    for (auto it = m_recentSteps.crbegin(); it != m_recentSteps.crend(); ++it) {
        if (it->first <= at)
            return it->second;
    }
    // Before the oldest step kept: the steps since then all ran in the gap.
    return m_recentSteps.isEmpty() ? QString() : m_recentSteps.constFirst().second;
}

void StallMeter::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // m_answered is cleared before posting, so the first wait returns only for this beat's
        // answer. The lock is released inside each wait, which is when beat() can take it.
        m_answered = false;
        const Clock::time_point posted = Clock::now();
        ++m_posted;
        QMetaObject::invokeMethod(this, [this, posted] { beat(posted); }, Qt::QueuedConnection);
        m_wake.wait(lock, [this] { return m_answered || m_stopping; });
        // The rest ends early only when the meter is stopping, so beats are at least kRest apart.
        m_wake.wait_for(lock, kRest, [this] { return m_stopping; });
    }
}

void StallMeter::beat(Clock::time_point posted)
{
    const Clock::time_point answered = Clock::now();
    // This is the time from posting to handling: a beat posted at 0 and handled at 30 ms records a
    // 30 ms gap, which raises over16 but not over50.
    const double ms = std::chrono::duration<double, std::milli>(answered - posted).count();
    ++m_answeredCount;
    const QString step = stepAt(posted);
    const QString flow = flowOf(step);
    FlowRow &row = rowFor(flow);
    ++row.beats;
    if (ms > kRecordMs) {
        Gap gap{flow, step, ms, nanosOf(posted), QString(), 0};
        // All three deductions use the same posted-to-answered window, so each counts only the
        // part of its stretch that fell inside the gap.
        gap.firstLoad = firstLoadsIn(nanosOf(posted), nanosOf(answered), &gap.firstLoadMs);
        gap.sandboxMs = double(SandboxServer::answeringOnMainThreadNs(nanosOf(posted), nanosOf(answered))) / 1e6;
        gap.setUpMs = setUpMsIn(nanosOf(posted), nanosOf(answered));
        ++row.over16;
        if (ms > kStallMs)
            ++row.over50;
        if (ms > row.longestMs) {
            row.longestMs = ms;
            row.longestStep = step;
            row.longestFirstLoad = gap.firstLoad;
        }
        // This is the largest remainder over all recorded gaps of the flow, which need not come
        // from the longest gap.
        row.longestOtherMs = std::max(row.longestOtherMs, gap.otherMs());
        m_gaps.append(gap);
    }
    {
        // m_answered is set under the mutex so that watch()'s predicate cannot miss it between its
        // check and its sleep.
        std::lock_guard lock(m_mutex);
        m_answered = true;
    }
    m_wake.notify_all();
}

QString StallMeter::firstLoadsIn(qint64 beganNs, qint64 endedNs, double *loadMs)
{
    *loadMs = 0;
    QStringList named;
    QSet<QString> loadedBefore;
    for (const PluginLoader::Load &load : PluginLoader::loads()) {
        // Only a plugin's first load maps its libraries; a later one finds
        // them loaded.
        const bool first = !loadedBefore.contains(load.fileName);
        loadedBefore.insert(load.fileName);
        // Loads off the GUI thread cannot block it. Files in m_heavySeen were either loaded before
        // the meter started or already named for an earlier gap.
        if (!first || m_heavySeen.contains(load.fileName) || !load.mainThread)
            continue;
        const auto heavy = std::find_if(std::begin(kHeavyLibraries), std::end(kHeavyLibraries),
                                        [&load](const HeavyLibrary &library) {
                                            return load.fileName == QLatin1String(library.file);
                                        });
        if (heavy == std::end(kHeavyLibraries))
            continue;
        // A load that ended before the gap began, or began after it ended, gives a non-positive
        // overlap. Such a load is skipped and stays unnamed until a gap it falls in.
        const qint64 overlap = std::min(endedNs, load.endedNs) - std::max(beganNs, load.beganNs);
        if (overlap <= 0)
            continue;
        m_heavySeen.insert(load.fileName);
        named << QString::fromLatin1(heavy->name);
        *loadMs += double(overlap) / 1e6;
    }
    return named.join(QStringLiteral(", "));
}

StallMeter::FlowRow &StallMeter::rowFor(const QString &flow)
{
    const auto it = m_rowIndex.constFind(flow);
    if (it != m_rowIndex.cend())
        return m_rows[*it];
    // The new row's index is the list's size before the append, which keeps m_rowIndex aligned
    // with m_rows.
    m_rowIndex.insert(flow, int(m_rows.size()));
    FlowRow row;
    row.flow = flow;
    m_rows.append(row);
    return m_rows.last();
}

QList<StallMeter::FlowRow> StallMeter::table() const
{
    QList<FlowRow> rows;
    for (const FlowRow &row : m_rows) {
        if (row.beats > 0)
            rows.append(row);
    }
    return rows;
}

QString StallMeter::tableText() const
{
    QString text = QStringLiteral("GUI thread gaps per flow (recorded over %1 ms; a stall is over %2 ms)\n")
                       .arg(kRecordMs)
                       .arg(kStallMs);
    text += QStringLiteral("  %1 %2 %3 %4  %5\n")
                .arg(QStringLiteral("longest ms"), 10)
                .arg(QStringLiteral("over 50"), 7)
                .arg(QStringLiteral("over 16"), 7)
                .arg(QStringLiteral("flow"), -40)
                .arg(QStringLiteral("step of the longest"));
    for (const FlowRow &row : table()) {
        QString step = row.longestStep;
        if (!row.longestFirstLoad.isEmpty())
            step += QStringLiteral(" (%1; longest other %2 ms)").arg(row.longestFirstLoad, millis(row.longestOtherMs));
        else if (row.longestOtherMs + 0.05 < row.longestMs)
            step += QStringLiteral(" (longest without the sandbox's answering %1 ms)").arg(millis(row.longestOtherMs));
        text += QStringLiteral("  %1 %2 %3 %4  %5\n")
                    .arg(millis(row.longestMs), 10)
                    .arg(row.over50, 7)
                    .arg(row.over16, 7)
                    .arg(row.flow.isEmpty() ? QStringLiteral("(before the first step)") : row.flow, -40)
                    .arg(row.longestMs > kRecordMs ? step : QString());
    }
    return text;
}

QString StallMeter::reportRows() const
{
    QString text;
    for (const FlowRow &row : table()) {
        QString flow = row.flow.isEmpty() ? QStringLiteral("(before the first step)") : row.flow;
        QString step = row.longestStep;
        // Tabs are the column separator in the report, so tabs inside names are replaced by
        // blanks.
        flow.replace(u'\t', u' ');
        step.replace(u'\t', u' ');
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\n")
                    .arg(flow, millis(row.longestMs), step, row.longestFirstLoad, millis(row.longestOtherMs))
                    .arg(row.over50)
                    .arg(row.over16)
                    .arg(row.beats);
    }
    return text;
}
