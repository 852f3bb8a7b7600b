// Every flow walked once without faults against the sandbox, with the GUI
// thread's watchdog running: the walkthrough, and each chaos walk either
// through its own faultless walk or with one seed at a vanishing fault rate;
// and the voucher details and the message page showing each description of
// tests/support/HeavyHtml.h (values past the rich-text layout's arithmetic,
// text, tables and style sheets it took seconds over, markup a count by hand
// missed, text a reading by hand took minutes over, a 2 MiB answer, layout
// the characters do not count: pictures, spans, cells, line breaks and runs
// in one block, emoji, flags and joined sequences of the colour emoji font,
// rows of tables of 10 by 10) and of tests/support/StructuredHtml.h
// (numbered lists, rate tables of 200 and 600 rows, rate tables with merged
// cells and heads of two rows, tables inside cells, a paragraph of 10,000
// characters, the list marks, preformatted text, definitions, sections and
// styled runs editors write), one flow a row and screen, "HTML <row> (voucher)" and
// "HTML <row> (message)": opened, laid out whole (the heavy ones scrolled to
// their end), and left; STALLS_WALKS='eavy|structure' walks only these.
// Every walk runs twice: on the fixtures, and on the sandbox at a real
// server's sizes (SANDBOX_REAL_SIZES=1: 200 vouchers, 100 goods, 1,000
// messages, 10,000 bills of each kind, ten addresses, pictures of 2 MB).
// Each walk runs as its test executable, in a process of its own, and leaves
// its rows in a report file; this prints them as one table: per flow the
// longest gap of the GUI thread for both, the longest with a plugin's first
// load, the in-process sandbox's own answering and the walk's own set-up
// (StallMeter::SetUp) taken out (the walks' sandbox shares the GUI thread;
// a real server does not), the count of gaps
// over 50 ms, and the move of the longest.
// It reports and judges nothing; a walk that fails is named, and its rows are
// still shown. A walk still running after STALLS_WALK_TIMEOUT seconds (600)
// is stopped; its flows so far are shown, and the flow it was in is marked
// as held from the step it was at to the stop. STALLS_ONLY=fixtures or
// STALLS_ONLY=real runs one side alone; STALLS_WALKS=regex walks only the
// walks whose name (suite and function) it matches.
// The account walk turns the gesture lock on, which keeps its pattern in a
// Secret Service keyring. Where none runs on the session bus, the bench runs
// itself again on a private session bus (dbus-run-session) with an unlocked
// throw-away keyring in a temporary folder, as scripts/test runs the tests;
// both end with it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

struct Walk
{
    QString program;
    QStringList arguments;
    // Extra environment: one seed without faults for walks that have no
    // faultless walk of their own.
    QStringList environment;
};

// One flow's figures on one side, from a walk's report line: flow, longest,
// step, first load, longest other, over 50, over 16, beats.
struct Side
{
    bool seen = false;
    double longest = 0;
    double other = 0;
    int over50 = 0;
    QString step;
    QString firstLoad;
    // The walk was stopped in this flow: the longest is at least the time
    // from its last step to the stop.
    bool held = false;
};

struct FlowRow
{
    QString flow;
    Side sides[2];
};

QString millis(double ms)
{
    return QString::number(ms, 'f', 1);
}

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
    for (const QString &function : {QStringLiteral("heavyDescriptionsShowTheirTextAndTheScreenAnswers"),
                                    QStringLiteral("parserHeavyDescriptionsHoldNeitherTheWindowNorTheMemory"),
                                    QStringLiteral("structureShowsAsWritten")})
        list.append({QStringLiteral(CREDIT_TESTS), {QStringLiteral("tst_redpackets"), function}, {}});
    for (const QString &function : {QStringLiteral("heavyMessagesShowTheirTextAndThePageAnswers"),
                                    QStringLiteral("parserHeavyMessagesHoldNeitherTheWindowNorTheMemory"),
                                    QStringLiteral("structureShowsAsWritten")})
        list.append({QStringLiteral(MERCHANT_TESTS), {QStringLiteral("tst_messages"), function}, {}});
    return list;
}

// Whether a Secret Service answers on the session bus this runs on.
bool secretServiceRunning()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    QProcess ask;
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
               QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
               QStringLiteral("string:org.freedesktop.secrets")});
    return ask.waitForFinished(10000) && ask.exitCode() == 0
           && ask.readAllStandardOutput().contains("boolean true");
}

// Runs this bench again on a private session bus with an unlocked keyring
// whose files live in a temporary folder; its exit code, or nothing when
// that cannot be done here (the walks then run without a keyring, and the
// account walk fails).
std::optional<int> runInKeyringSession(const QStringList &arguments, QTextStream &out)
{
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (session.isEmpty() || keyring.isEmpty()) {
        out << "no Secret Service on the session bus, and no "
            << (session.isEmpty() ? "dbus-run-session" : "gnome-keyring-daemon")
            << " to start one: the gesture walk of the account flows will fail\n";
        out.flush();
        return std::nullopt;
    }
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    out << "keyring: a throw-away one on a private session bus, gone when the bench ends\n";
    out.flush();
    // The daemon forks into the background and prints the variables of its
    // control socket; it ends with the session bus.
    static const char script[] = R"sh(set -eu
keyring_home=$1
shift
eval "$(printf throwaway-bench-keyring | XDG_DATA_HOME="$keyring_home" gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
exec "$@"
)sh";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BENCH_STALLS_KEYRING_SESSION"), QStringLiteral("1"));
    QProcess bench;
    bench.setProcessEnvironment(env);
    bench.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    bench.setInputChannelMode(QProcess::ForwardedInputChannel);
    bench.start(session, QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                     QString::fromLatin1(script), QStringLiteral("sh"), home.path()}
                             + arguments);
    if (!bench.waitForStarted())
        return std::nullopt;
    // What the bench says on its error channel goes on, all but the bus's
    // own complaint that it may not raise its file limit (not as root).
    QByteArray said;
    const auto passOn = [&said, &bench](bool all) {
        said += bench.readAllStandardError();
        qsizetype end = 0;
        while ((end = said.indexOf('\n')) >= 0 || (all && !said.isEmpty())) {
            const QByteArray line = end >= 0 ? said.left(end + 1) : said;
            said.remove(0, line.size());
            if (!line.contains("Failed to set fd limit"))
                std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        }
    };
    while (!bench.waitForFinished(200))
        passOn(false);
    passOn(true);
    return bench.exitStatus() == QProcess::NormalExit ? bench.exitCode() : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (!qEnvironmentVariableIsSet("BENCH_STALLS_KEYRING_SESSION") && !secretServiceRunning()) {
        QStringList self = app.arguments();
        self[0] = QCoreApplication::applicationFilePath();
        if (const std::optional<int> status = runInKeyringSession(self, out))
            return *status;
    }
    QTemporaryDir dir;
    const int timeoutS = qEnvironmentVariableIsSet("STALLS_WALK_TIMEOUT")
                             ? qEnvironmentVariableIntValue("STALLS_WALK_TIMEOUT")
                             : 600;
    const QString only = qEnvironmentVariable("STALLS_ONLY");
    const QString sideNames[2] = {QStringLiteral("fixtures"), QStringLiteral("real sizes")};
    QList<FlowRow> rows;
    QHash<QString, int> rowIndex;
    QStringList failed;
    QList<Walk> allWalks = walks();
    if (qEnvironmentVariableIsSet("STALLS_WALKS")) {
        const QRegularExpression chosen(qEnvironmentVariable("STALLS_WALKS"));
        allWalks.removeIf([&chosen](const Walk &walk) { return !chosen.match(walk.arguments.join(u' ')).hasMatch(); });
    }
    int reports = 0;
    for (int side = 0; side < 2; ++side) {
        if ((only == QLatin1String("fixtures") && side == 1) || (only == QLatin1String("real") && side == 0))
            continue;
        for (const Walk &walk : allWalks) {
            const QString name = walk.arguments.join(u' ');
            const QString report = dir.filePath(QString::number(reports++) + QStringLiteral(".tsv"));
            QProcessEnvironment env = walkEnvironment();
            env.insert(QStringLiteral("STALL_REPORT"), report);
            env.insert(QStringLiteral("SANDBOX_REAL_SIZES"), side == 1 ? QStringLiteral("1") : QStringLiteral("0"));
            for (const QString &pair : walk.environment)
                env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
            QProcess process;
            process.setProcessEnvironment(env);
            process.setProcessChannelMode(QProcess::MergedChannels);
            QElapsedTimer walked;
            walked.start();
            process.start(walk.program, walk.arguments);
            const bool ended = process.waitForFinished(timeoutS * 1000);
            QString note;
            if (!ended) {
                process.kill();
                process.waitForFinished(30000);
                note = QStringLiteral(" (STOPPED after %1 s)").arg(timeoutS);
            }
            if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
                failed << QStringLiteral("%1 [%2]").arg(name, sideNames[side]);
                if (note.isEmpty())
                    note = QStringLiteral(" (FAILED)");
            }
            QFile file(ended ? report : report + QStringLiteral(".partial"));
            QString heldStep;
            if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
                    const QStringList fields = line.split(u'\t');
                    if (fields.size() == 2 && fields.at(0) == QLatin1String("step")) {
                        heldStep = fields.at(1);
                        continue;
                    }
                    if (fields.size() != 8)
                        continue;
                    const QString flow = fields.at(0);
                    if (!rowIndex.contains(flow)) {
                        rowIndex.insert(flow, int(rows.size()));
                        rows.append({flow, {}});
                    }
                    Side &s = rows[rowIndex.value(flow)].sides[side];
                    const double longest = fields.at(1).toDouble();
                    if (s.seen && longest <= s.longest)
                        continue;
                    s = {true, longest, fields.at(4).toDouble(), fields.at(5).toInt(), fields.at(2), fields.at(3), false};
                }
            }
            if (!ended && !heldStep.isEmpty()) {
                // The step it was stopped in held the thread at most since
                // it was named: the walk's whole time is the bound we know.
                const QString flow = heldStep.section(QStringLiteral(": "), 0, 0);
                if (!rowIndex.contains(flow)) {
                    rowIndex.insert(flow, int(rows.size()));
                    rows.append({flow, {}});
                }
                Side &s = rows[rowIndex.value(flow)].sides[side];
                s.seen = true;
                s.held = true;
                s.step = heldStep;
            }
            out << "walked [" << sideNames[side] << "]: " << name << note << " in "
                << QString::number(walked.elapsed() / 1000.0, 'f', 1) << " s\n";
            out.flush();
        }
    }

    out << "\nGUI thread gaps per flow, every flow walked once without faults, on the fixtures and at real sizes\n"
           "(longest gap in ms; \"other\": the longest with a plugin's first load, the in-process sandbox's own\n"
           "answering and the walk's own set-up taken out; \"held\": the walk was stopped while this flow held the\n"
           "thread)\n";
    out << QStringLiteral("%1 %2 %3 %4 %5  %6  %7\n")
               .arg(QStringLiteral("fixt. ms"), 9)
               .arg(QStringLiteral("other"), 7)
               .arg(QStringLiteral("real ms"), 9)
               .arg(QStringLiteral("other"), 7)
               .arg(QStringLiteral(">50 f/r"), 7)
               .arg(QStringLiteral("flow"), -40)
               .arg(QStringLiteral("move of the longest (real sizes; fixtures when only there)"));
    auto cell = [](const Side &s, bool other) {
        if (!s.seen)
            return QStringLiteral("-");
        if (s.held)
            return QStringLiteral("held");
        return millis(other ? s.other : s.longest);
    };
    int stalled[2] = {0, 0};
    double longestOther[2] = {0, 0};
    QStringList stalledFlows[2];
    for (const FlowRow &row : std::as_const(rows)) {
        const Side &shown = row.sides[1].seen ? row.sides[1] : row.sides[0];
        QString step = shown.longest > 16 || shown.held ? shown.step : QString();
        if (!shown.firstLoad.isEmpty())
            step += QStringLiteral(" (%1)").arg(shown.firstLoad);
        out << QStringLiteral("%1 %2 %3 %4 %5  %6  %7\n")
                   .arg(cell(row.sides[0], false), 9)
                   .arg(cell(row.sides[0], true), 7)
                   .arg(cell(row.sides[1], false), 9)
                   .arg(cell(row.sides[1], true), 7)
                   .arg(QStringLiteral("%1/%2").arg(row.sides[0].over50).arg(row.sides[1].over50), 7)
                   .arg(row.flow, -40)
                   .arg(step);
        for (int side = 0; side < 2; ++side) {
            const Side &s = row.sides[side];
            if (s.seen && (s.held || s.other > 50)) {
                ++stalled[side];
                stalledFlows[side] << row.flow;
            }
            longestOther[side] = qMax(longestOther[side], s.other);
        }
    }
    out << '\n';
    for (int side = 0; side < 2; ++side) {
        out << sideNames[side] << ": flows with a gap over 50 ms (first loads of the web engine and Qt Multimedia, the "
                                  "sandbox's answering and the walk's set-up taken out): "
            << stalled[side] << " of " << rows.size() << "; the longest such gap: " << millis(longestOther[side]) << " ms";
        if (!stalledFlows[side].isEmpty())
            out << " (" << stalledFlows[side].join(QStringLiteral(", ")) << ")";
        out << '\n';
    }
    if (!failed.isEmpty())
        out << "walks that failed or were stopped: " << failed.join(QStringLiteral(", ")) << '\n';
    return failed.isEmpty() ? 0 : 1;
}
