// Cold start of the app to its first painted window, against a bare Qt window
// that paints one label. Both run as whole processes, alternately, in the same
// run; prints both medians and their ratio, and the medians of the peak
// memory (resident set) of each and their ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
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
    pid_t pid = 0;
    if (posix_spawn(&pid, path.constData(), nullptr, nullptr, argv, envp.data()) != 0)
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 40;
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
        if (a < 0 || b < 0) {
            out << "a run failed\n";
            return 1;
        }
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
        if (appPeaks.back() < 0 || barePeaks.back() < 0) {
            out << "a run failed\n";
            return 1;
        }
    }
    const double appPeak = median(appPeaks);
    const double barePeak = median(barePeaks);
    const double appMedian = median(appTimes);
    const double bareMedian = median(bareTimes);
    out << "runs: " << runs << '\n'
        << "app to first paint, median ms: " << QString::number(appMedian, 'f', 1) << '\n'
        << "bare window to first paint, median ms: " << QString::number(bareMedian, 'f', 1) << '\n'
        << "ratio app/bare: " << QString::number(appMedian / bareMedian, 'f', 2) << '\n'
        << "ratio app/bare, median of the paired runs: " << QString::number(median(pairRatios), 'f', 2) << '\n'
        << "app peak memory, median MiB: " << QString::number(appPeak, 'f', 1) << '\n'
        << "bare window peak memory, median MiB: " << QString::number(barePeak, 'f', 1) << '\n'
        << "ratio of peak memory app/bare: " << QString::number(appPeak / barePeak, 'f', 2) << '\n';
    return 0;
}
