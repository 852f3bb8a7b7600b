// Cold start of the app to its first painted window, against a bare Qt window
// that paints one label, where the app runs: on Qt's offscreen platform (as
// the tests run it) and on X (the xcb platform, as merchants run it) on a
// virtual display of its own, without a window manager and under one. The
// programs run as whole processes, interleaved round by round in the same
// run (each round runs every program once, the first of the round moving on
// by one each round); each row prints the medians of the time to the first
// paint of the app and of the bare window and their ratio, the median of the
// ratios of the runs of the same round, and the medians of the peak memory
// (resident set) of each and their ratio.
//
//   bench-startup [runs] [app executable]
//
// Without an app executable, the app built beside this benchmark runs
// against the bare window. With one (another build, an older one), both
// builds and the bare window run interleaved in the same rounds: each row
// gives both builds against the same bare window, and a row more compares
// the other build with this one, the median of their ratios in the same
// round, in time and in memory.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

double runOnce(const QString &program, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(program);
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

// One more run, started and reaped by hand, for the kernel's account of the
// child's peak resident memory; in MiB, or -1 when the run failed.
double peakMemoryMiB(const QString &program, const QProcessEnvironment &env)
{
    const QByteArray path = program.toLocal8Bit();
    std::vector<QByteArray> envText;
    for (const QString &entry : env.toStringList())
        envText.push_back(entry.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &entry : envText)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(path.constData()), nullptr};
    // What the program says goes where the timed runs' output goes: nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One program's figures in a row.
struct Figures
{
    double ms = 0;
    double peak = 0;
    // The medians of the ratios of its runs to the first program's (the
    // bare window) in the same rounds, in time and in peak memory.
    double pairedRatio = 0;
    double pairedPeakRatio = 0;
    // The same against the second program (this build), for a third.
    double pairedToSecond = 0;
    double pairedPeakToSecond = 0;
};

// The runs of one row, of every program, interleaved round by round; nothing
// when a run failed.
std::optional<std::vector<Figures>> measure(const QStringList &programs, const QProcessEnvironment &env, int runs)
{
    const int n = int(programs.size());
    // One warm-up of each so all start from the same page cache.
    for (const QString &program : programs)
        runOnce(program, env);
    std::vector<std::vector<double>> times(n);
    std::vector<std::vector<double>> peaks(n);
    // The ratios of runs of the same round too: on a shared machine the
    // speed drifts from minute to minute, and runs side by side see the same
    // machine.
    for (int i = 0; i < runs; ++i) {
        // Each round starts with the next program, so none always runs first
        // or after the same one.
        for (int k = 0; k < n; ++k) {
            const int p = (i + k) % n;
            const double ms = runOnce(programs.at(p), env);
            if (ms < 0)
                return std::nullopt;
            times[p].push_back(ms);
        }
    }
    // The peaks from runs of their own (started by hand for the kernel's
    // account), interleaved too.
    for (int i = 0; i < qMax(5, runs / 3); ++i) {
        for (int k = 0; k < n; ++k) {
            const int p = (i + k) % n;
            const double peak = peakMemoryMiB(programs.at(p), env);
            if (peak < 0)
                return std::nullopt;
            peaks[p].push_back(peak);
        }
    }
    const auto pairedMedian = [](const std::vector<double> &values, const std::vector<double> &base) {
        std::vector<double> ratios;
        for (size_t i = 0; i < values.size(); ++i)
            ratios.push_back(values[i] / base[i]);
        return median(ratios);
    };
    std::vector<Figures> figures(n);
    for (int p = 0; p < n; ++p) {
        figures[p].ms = median(times[p]);
        figures[p].peak = median(peaks[p]);
        figures[p].pairedRatio = pairedMedian(times[p], times[0]);
        figures[p].pairedPeakRatio = pairedMedian(peaks[p], peaks[0]);
        if (n > 2) {
            figures[p].pairedToSecond = pairedMedian(times[p], times[1]);
            figures[p].pairedPeakToSecond = pairedMedian(peaks[p], peaks[1]);
        }
    }
    return figures;
}

// A virtual X display of its own (Xvfb), ended with the object.
class VirtualDisplay
{
public:
    ~VirtualDisplay() { end(m_server); }

    // Starts it; says why there is none (empty: ready, see name()).
    QString start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return QStringLiteral("no Xvfb installed");
        // Xvfb takes the first free display and writes its number once ready.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("1024x768x24")});
        if (!m_server.waitForStarted())
            return QStringLiteral("Xvfb did not start");
        QString number;
        while (!number.contains(QLatin1Char('\n')) && m_server.waitForReadyRead(20000))
            number += QString::fromLatin1(m_server.readAllStandardOutput());
        number = number.trimmed();
        if (number.isEmpty())
            return QStringLiteral("Xvfb named no display");
        m_name = QLatin1Char(':') + number;
        return {};
    }
    QString name() const { return m_name; }

    // A window manager on the display (openbox, where installed); says why
    // there is none (empty: it manages the display).
    QString startWindowManager()
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            return QStringLiteral("no window manager installed (apt-get install openbox)");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        m_manager.setProcessEnvironment(env);
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        // The start-up command runs once openbox manages the screen.
        m_manager.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                  QStringLiteral("echo window-manager-ready")});
        if (!m_manager.waitForStarted())
            return QStringLiteral("openbox did not start");
        QByteArray said;
        while (!said.contains("window-manager-ready") && m_manager.waitForReadyRead(20000))
            said += m_manager.readAll();
        if (!said.contains("window-manager-ready"))
            return QStringLiteral("openbox did not manage the display");
        return {};
    }
    void endWindowManager() { end(m_manager); }

private:
    static void end(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    QProcess m_server;
    QProcess m_manager;
    QString m_name;
};

QString column(double value, int width, int decimals = 1)
{
    return QString::number(value, 'f', decimals).rightJustified(width);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        out << "usage: bench-startup [runs] [app executable]\n"
               "Times the cold start to the first paint and the peak memory of the app built beside this bench\n"
               "against a bare Qt window, each run as a whole process, interleaved round by round, on the\n"
               "offscreen platform and on X (Xvfb, without and with a window manager). runs: rounds per row (40).\n"
               "With an app executable (another build), that build runs too, in the same rounds: both builds\n"
               "are shown against the same bare window, and the other build against this one.\n";
        return 0;
    }
    const int runs = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 40;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString thisApp = QStringLiteral(APP_EXECUTABLE);
    const QString otherApp = args.size() > 2 ? QFileInfo(args.at(2)).absoluteFilePath() : QString();
    // The bare window first: the ratios are to it.
    QStringList programs{dir + QStringLiteral("/bench-bare-window"), thisApp};
    if (!otherApp.isEmpty())
        programs << otherApp;

    QTemporaryDir home;
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    base.insert(QStringLiteral("APP_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));

    out << "this build: " << thisApp << '\n';
    if (!otherApp.isEmpty())
        out << "other build: " << otherApp << '\n';
    out << "runs: " << runs << " of each program per row, interleaved round by round"
        << (otherApp.isEmpty() ? " (the app, the bare window)" : " (this build, the other build, the bare window)")
        << '\n';
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("platform").leftJustified(34), QStringLiteral("app ms").rightJustified(8),
                    QStringLiteral("bare ms").rightJustified(8), QStringLiteral("app/bare").rightJustified(9),
                    QStringLiteral("paired").rightJustified(7), QStringLiteral("app MiB").rightJustified(8),
                    QStringLiteral("bare MiB").rightJustified(9), QStringLiteral("app/bare").rightJustified(9));
    out.flush();
    bool failed = false;
    const auto row = [&](const QString &label, const QProcessEnvironment &env) {
        const std::optional<std::vector<Figures>> figures = measure(programs, env, runs);
        if (!figures) {
            out << label.leftJustified(34) << " a run failed\n";
            failed = true;
            out.flush();
            return;
        }
        const Figures &bare = figures->at(0);
        for (size_t p = 1; p < figures->size(); ++p) {
            const Figures &f = figures->at(p);
            const QString name = otherApp.isEmpty() ? label
                                                    : label + (p == 1 ? QStringLiteral(", this build")
                                                                      : QStringLiteral(", other build"));
            out << name.leftJustified(34) << ' ' << column(f.ms, 8) << ' ' << column(bare.ms, 8) << ' '
                << column(f.ms / bare.ms, 9, 2) << ' ' << column(f.pairedRatio, 7, 2) << ' ' << column(f.peak, 8)
                << ' ' << column(bare.peak, 9) << ' ' << column(f.peak / bare.peak, 9, 2) << '\n';
        }
        if (figures->size() > 2) {
            const Figures &other = figures->at(2);
            out << QStringLiteral("%1 other/this: time %2 (paired %3), peak memory %4 (paired %5)\n")
                       .arg(label.leftJustified(34))
                       .arg(column(other.ms / figures->at(1).ms, 0, 2), column(other.pairedToSecond, 0, 2),
                            column(other.peak / figures->at(1).peak, 0, 2), column(other.pairedPeakToSecond, 0, 2));
        }
        out.flush();
    };

    QProcessEnvironment offscreen = base;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    row(QStringLiteral("offscreen"), offscreen);

    VirtualDisplay display;
    if (const QString missing = display.start(); !missing.isEmpty()) {
        out << "xcb: skipped, " << missing << '\n';
    } else {
        QProcessEnvironment x = base;
        x.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        x.insert(QStringLiteral("DISPLAY"), display.name());
        row(QStringLiteral("xcb, Xvfb"), x);
        if (const QString noManager = display.startWindowManager(); !noManager.isEmpty()) {
            out << "xcb, Xvfb, openbox: skipped, " << noManager << '\n';
        } else {
            row(QStringLiteral("xcb, Xvfb, openbox"), x);
            display.endWindowManager();
        }
    }
    return failed ? 1 : 0;
}
