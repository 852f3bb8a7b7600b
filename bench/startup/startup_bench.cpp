// Cold start of the app to its first painted window, against a bare Qt window
// that paints one label, where the app runs: on Qt's offscreen platform (as
// the tests run it) and on X (the xcb platform, as merchants run it) on a
// virtual display of its own, without a window manager and under one. Both
// programs run as whole processes, alternately, in the same run; each row
// prints both medians of the time to the first paint and their ratio, the
// median of the ratios of the runs side by side, and the medians of the peak
// memory (resident set) of each and their ratio.
//
//   bench-startup [runs] [app executable]
//
// The app executable defaults to the one built beside this benchmark; another
// one (an older build) gives its figures against the same bare window.
#include <QCoreApplication>
#include <QElapsedTimer>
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

struct Figures
{
    double appMs = 0;
    double bareMs = 0;
    double pairedRatio = 0;
    double appPeak = 0;
    double barePeak = 0;
};

// The runs of one row; nothing when a run failed.
std::optional<Figures> measure(const QString &appProgram, const QString &bareProgram, const QProcessEnvironment &env,
                               int runs)
{
    // One warm-up of each so both start from the same page cache.
    runOnce(appProgram, env);
    runOnce(bareProgram, env);
    std::vector<double> appTimes;
    std::vector<double> bareTimes;
    // Each pair's ratio too: on a shared machine the speed drifts from
    // minute to minute, and two runs side by side see the same machine.
    std::vector<double> pairRatios;
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, so neither always runs second in a pair.
        double a = 0;
        double b = 0;
        if (i % 2) {
            b = runOnce(bareProgram, env);
            a = runOnce(appProgram, env);
        } else {
            a = runOnce(appProgram, env);
            b = runOnce(bareProgram, env);
        }
        if (a < 0 || b < 0)
            return std::nullopt;
        appTimes.push_back(a);
        bareTimes.push_back(b);
        pairRatios.push_back(a / b);
    }
    // The peaks from runs of their own (started by hand for the kernel's
    // account), alternately too.
    std::vector<double> appPeaks;
    std::vector<double> barePeaks;
    for (int i = 0; i < qMax(5, runs / 3); ++i) {
        appPeaks.push_back(peakMemoryMiB(appProgram, env));
        barePeaks.push_back(peakMemoryMiB(bareProgram, env));
        if (appPeaks.back() < 0 || barePeaks.back() < 0)
            return std::nullopt;
    }
    return Figures{median(appTimes), median(bareTimes), median(pairRatios), median(appPeaks), median(barePeaks)};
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
    const int runs = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 40;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString appProgram = args.size() > 2 ? args.at(2) : QStringLiteral(APP_EXECUTABLE);
    const QString bareProgram = dir + QStringLiteral("/bench-bare-window");

    QTemporaryDir home;
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    base.insert(QStringLiteral("APP_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));

    out << "app: " << appProgram << '\n' << "runs: " << runs << " of each program per row\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("platform").leftJustified(24), QStringLiteral("app ms").rightJustified(8),
                    QStringLiteral("bare ms").rightJustified(8), QStringLiteral("app/bare").rightJustified(9),
                    QStringLiteral("paired").rightJustified(7), QStringLiteral("app MiB").rightJustified(8),
                    QStringLiteral("bare MiB").rightJustified(9), QStringLiteral("app/bare").rightJustified(9));
    out.flush();
    bool failed = false;
    const auto row = [&](const QString &label, const QProcessEnvironment &env) {
        const std::optional<Figures> figures = measure(appProgram, bareProgram, env, runs);
        if (!figures) {
            out << label.leftJustified(24) << " a run failed\n";
            failed = true;
        } else {
            out << label.leftJustified(24) << ' ' << column(figures->appMs, 8) << ' ' << column(figures->bareMs, 8)
                << ' ' << column(figures->appMs / figures->bareMs, 9, 2) << ' ' << column(figures->pairedRatio, 7, 2)
                << ' ' << column(figures->appPeak, 8) << ' ' << column(figures->barePeak, 9) << ' '
                << column(figures->appPeak / figures->barePeak, 9, 2) << '\n';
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
