// Cold start of the app to its first painted window, against a bare Qt window
// that paints one label. Both run as whole processes, alternately, in the same
// run; prints the medians of the time and of the peak memory (resident set)
// of each, and their ratios.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

struct Run
{
    double ms = -1;
    double peakMiB = -1;
};

// One whole run, started and reaped by hand: the time from the start to the
// end of the process, and the kernel's account of its peak resident memory.
// The child's own output goes nowhere. A failed run has ms < 0.
Run runOnce(const QString &program, const QProcessEnvironment &env)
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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    Run run;
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 15;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString appProgram = QStringLiteral(APP_EXECUTABLE);
    const QString bareProgram = dir + QStringLiteral("/bench-bare-window");

    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("APP_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));

    // One warm-up of each so both start from the same page cache.
    runOnce(appProgram, env);
    runOnce(bareProgram, env);
    std::vector<double> appTimes, bareTimes, appPeaks, barePeaks;
    for (int i = 0; i < runs; ++i) {
        const Run a = runOnce(appProgram, env);
        const Run b = runOnce(bareProgram, env);
        if (a.ms < 0 || b.ms < 0) {
            out << "a run failed\n";
            return 1;
        }
        appTimes.push_back(a.ms);
        bareTimes.push_back(b.ms);
        appPeaks.push_back(a.peakMiB);
        barePeaks.push_back(b.peakMiB);
    }
    const double appMedian = median(appTimes);
    const double bareMedian = median(bareTimes);
    const double appPeak = median(appPeaks);
    const double barePeak = median(barePeaks);
    out << "runs: " << runs << '\n'
        << "app to first paint, median ms: " << QString::number(appMedian, 'f', 1) << '\n'
        << "bare window to first paint, median ms: " << QString::number(bareMedian, 'f', 1) << '\n'
        << "ratio app/bare: " << QString::number(appMedian / bareMedian, 'f', 2) << '\n'
        << "app peak memory, median MiB: " << QString::number(appPeak, 'f', 1) << '\n'
        << "bare window peak memory, median MiB: " << QString::number(barePeak, 'f', 1) << '\n'
        << "ratio of peak memory app/bare: " << QString::number(appPeak / barePeak, 'f', 2) << '\n';
    return 0;
}
