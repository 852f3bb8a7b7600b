// Every flow walked once without faults against the sandbox, with the GUI
// thread's watchdog running: the walkthrough, and each chaos walk either
// through its own faultless walk or with one seed at a vanishing fault rate.
// Each walk runs as its test executable, in a process of its own, and leaves
// its rows in a report file; this prints them as one table: per flow the
// longest gap of the GUI thread (and the move it happened in) and the count
// of gaps over 50 ms. It reports and judges nothing; a walk that fails is
// named, and its rows are still shown.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct Walk
{
    QString program;
    QStringList arguments;
    // Extra environment: one seed without faults for walks that have no
    // faultless walk of their own.
    QStringList environment;
};

struct Row
{
    QString walk;
    QStringList fields;
};

QProcessEnvironment walkEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// The suites of a test executable (it names them when called without one).
QStringList suitesOf(const QString &program)
{
    QProcess process;
    process.start(program, {});
    process.waitForFinished(30000);
    QStringList suites;
    const QString listed = QString::fromUtf8(process.readAllStandardError());
    static const QRegularExpression suiteLine(QStringLiteral("^\\s+(tst_\\w+)$"), QRegularExpression::MultilineOption);
    for (auto it = suiteLine.globalMatch(listed); it.hasNext();)
        suites << it.next().captured(1);
    return suites;
}

QStringList functionsOf(const QString &program, const QString &suite)
{
    QProcess process;
    process.setProcessEnvironment(walkEnvironment());
    process.start(program, {suite, QStringLiteral("-functions")});
    process.waitForFinished(30000);
    QStringList functions;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        functions << line.trimmed().remove(QStringLiteral("()"));
    return functions;
}

QList<Walk> walks()
{
    const QString chaos = QStringLiteral(CHAOS_TESTS);
    const QStringList faultless{QStringLiteral("CHAOS_SEED=1"), QStringLiteral("CHAOS_RATE=1e-12")};
    QList<Walk> list{{QStringLiteral(WALKTHROUGH_TESTS), {QStringLiteral("tst_walkthrough")}, {}}};
    for (const QString &suite : suitesOf(chaos)) {
        const QStringList functions = functionsOf(chaos, suite);
        if (functions.contains(QStringLiteral("walksToTheEndWithoutFaults")))
            list.append({chaos, {suite, QStringLiteral("walksToTheEndWithoutFaults")}, {}});
        // The walks that take their fault rate from CHAOS_RATE.
        else if (functions.contains(QStringLiteral("walkthrough")) && suite != QStringLiteral("tst_chaos"))
            list.append({chaos, {suite, QStringLiteral("walkthrough")}, faultless});
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    QList<Row> rows;
    QStringList failed;
    for (const Walk &walk : walks()) {
        const QString name = walk.arguments.join(u' ');
        const QString report = dir.filePath(QString::number(rows.size()) + QStringLiteral(".tsv"));
        QProcessEnvironment env = walkEnvironment();
        env.insert(QStringLiteral("STALL_REPORT"), report);
        for (const QString &pair : walk.environment)
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        QFile::remove(report);
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(walk.program, walk.arguments);
        if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            failed << name;
        QFile file(report);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
                rows.append({name, line.split(u'\t')});
        }
        out << "walked: " << name << (failed.contains(name) ? " (FAILED)" : "") << '\n';
        out.flush();
    }

    out << "\nGUI thread gaps per flow, every flow walked once without faults (recorded over 16 ms)\n";
    out << QStringLiteral("%1 %2 %3  %4  %5\n")
               .arg(QStringLiteral("longest ms"), 10)
               .arg(QStringLiteral("over 50"), 7)
               .arg(QStringLiteral("over 16"), 7)
               .arg(QStringLiteral("flow"), -44)
               .arg(QStringLiteral("move of the longest"));
    int stalledFlows = 0;
    double longestOther = 0;
    for (const Row &row : rows) {
        // flow, longest, step, first load, longest other, over 50, over 16, beats
        if (row.fields.size() != 8)
            continue;
        const double longest = row.fields.at(1).toDouble();
        const double other = row.fields.at(4).toDouble();
        QString step = longest > 16 ? row.fields.at(2) : QString();
        if (!row.fields.at(3).isEmpty())
            step += QStringLiteral(" (%1; longest other %2 ms)").arg(row.fields.at(3), row.fields.at(4));
        out << QStringLiteral("%1 %2 %3  %4  %5\n")
                   .arg(row.fields.at(1), 10)
                   .arg(row.fields.at(5), 7)
                   .arg(row.fields.at(6), 7)
                   .arg(row.fields.at(0), -44)
                   .arg(step);
        stalledFlows += other > 50 ? 1 : 0;
        longestOther = qMax(longestOther, other);
    }
    out << "\nflows with a gap over 50 ms (first loads of the web engine and the camera aside): " << stalledFlows
        << " of " << rows.size() << "; the longest such gap: " << QString::number(longestOther, 'f', 1) << " ms\n";
    if (!failed.isEmpty())
        out << "walks that failed: " << failed.join(QStringLiteral(", ")) << '\n';
    return failed.isEmpty() ? 0 : 1;
}
