// The HTML helper's jail (htmlhelper/HtmlJail), run as the tests run, as
// root too: a process under the helper's own filter is ended by the kernel
// (SIGSYS), without a core dump, when it opens a file, connects, starts a
// process, replaces itself or maps a file; the real helper is under it
// before its first request, without capabilities, and answers every
// description of the fuzzing seeds and the heavy rows under it.
#include "htmlhelper/HtmlHelperFrames.h"
#include "support/HeavyHtml.h"
#include "support/HtmlStandIns.h"
#include "support/TestMain.h"
#include "ui/HtmlRenderer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A program started as the app starts its HTML helper (its environment),
// with its standard input and output on pipes of ours, its standard error
// where ours goes, in `folder` (ours when empty).
class Child
{
public:
    explicit Child(const QString &program, const QString &folder = {})
    {
        QList<QByteArray> variables;
        for (const QString &variable : HtmlRenderer::helperEnvironment().toStringList())
            variables.append(variable.toLocal8Bit());
        QList<char *> environment;
        for (QByteArray &variable : variables)
            environment.append(variable.data());
        environment.append(nullptr);
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const QByteArray in = QFile::encodeName(folder);
        if (!folder.isEmpty())
            posix_spawn_file_actions_addchdir_np(&actions, in.constData());
        const QByteArray path = QFile::encodeName(program);
        char *const arguments[] = {const_cast<char *>(path.constData()), nullptr};
        if (posix_spawn(&m_pid, path.constData(), &actions, nullptr, arguments, environment.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        m_input = input[1];
        m_output = output[0];
    }

    ~Child()
    {
        closeInput();
        if (m_output >= 0)
            ::close(m_output);
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    pid_t pid() const { return m_pid; }

    bool send(const QByteArray &html)
    {
        const QByteArray frame = HtmlHelperFrames::request(html, 360);
        qsizetype done = 0;
        while (done < frame.size()) {
            const ssize_t put = ::write(m_input, frame.constData() + done, size_t(frame.size() - done));
            if (put <= 0)
                return false;
            done += put;
        }
        return true;
    }

    // The next answer's length, or -1 when the output ended first.
    qint64 readAnswer()
    {
        QByteArray header(HtmlHelperFrames::kHeaderSize, Qt::Uninitialized);
        if (!read(header.data(), header.size()))
            return -1;
        const quint32 length = HtmlHelperFrames::numberAt(header);
        QByteArray answer(qsizetype(length), Qt::Uninitialized);
        return read(answer.data(), answer.size()) ? qint64(length) : -1;
    }

    void closeInput()
    {
        if (m_input >= 0)
            ::close(m_input);
        m_input = -1;
    }

    // How it ended: its wait status.
    int wait()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_ended = true;
        return status;
    }

private:
    bool read(char *to, qsizetype size)
    {
        while (size > 0) {
            const ssize_t got = ::read(m_output, to, size_t(size));
            if (got <= 0)
                return false;
            to += got;
            size -= got;
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    bool m_ended = false;
};

// The line of /proc/<pid>/status that starts with `field`, or nothing.
QByteArray statusLine(pid_t pid, const QByteArray &field)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.simplified();
    }
    return {};
}

QString describe(int status)
{
    if (WIFSIGNALED(status))
        return u"ended by signal %1"_s.arg(WTERMSIG(status));
    return u"exited with %1"_s.arg(WEXITSTATUS(status));
}

} // namespace

class TestHtmlJail : public QObject
{
    Q_OBJECT

private slots:
    void theFilterEndsAProcessThatTriesToGetOut_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &kind : HtmlStandIns::breakers())
            QTest::newRow(qPrintable(kind)) << kind;
    }

    // Each breaker shuts itself in as the helper does, reads a request and
    // tries its way out: the kernel ends it there, with SIGSYS, and it
    // answers nothing. Where core dumps are allowed, none is written (what
    // the helper held is the server's HTML, and it runs in "/").
    void theFilterEndsAProcessThatTriesToGetOut()
    {
        QFETCH(QString, kind);
        const HtmlStandIns::CoreDumpsAllowed dumps;
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Child child(HtmlStandIns::path(kind), folder.path());
        QVERIFY(child.pid() > 0);
        QVERIFY(child.send("<p>x</p>"));
        QCOMPARE(child.readAnswer(), -1);
        const int status = child.wait();
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS, qPrintable(describe(status)));
        QVERIFY2(!WCOREDUMP(status), "dumped its core");
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }

    // The real helper is under PR_SET_NO_NEW_PRIVS and a filter before it is
    // sent anything, and serves under it: every fuzzing seed and every heavy
    // row a server may send is answered (Thai text, marks, tables, pictures,
    // styles, scripts), and at the end of its input it ends as usual.
    void theHelperServesShutIn()
    {
        Child helper(QStringLiteral(APP_HTML_HELPER_PROGRAM));
        QVERIFY(helper.pid() > 0);
        QTRY_COMPARE(statusLine(helper.pid(), "Seccomp"), QByteArray("Seccomp: 2"));
        QCOMPARE(statusLine(helper.pid(), "NoNewPrivs"), QByteArray("NoNewPrivs: 1"));
        // Run as root, none of root's capabilities; nor any it could get
        // back, where the test may drop them (it holds CAP_SETPCAP).
        for (const QByteArray field : {"CapInh", "CapPrm", "CapEff", "CapAmb"})
            QCOMPARE(statusLine(helper.pid(), field), field + ": 0000000000000000");
        const bool mayDropBounds = statusLine(::getpid(), "CapEff").split(' ').value(1).toULongLong(nullptr, 16)
                                   & (1ull << 8);
        if (mayDropBounds)
            QCOMPARE(statusLine(helper.pid(), "CapBnd"), QByteArray("CapBnd: 0000000000000000"));

        QList<QPair<QString, QByteArray>> descriptions;
        const QDir seeds(QStringLiteral(APP_HTML_FUZZ_SEEDS));
        for (const QString &name : seeds.entryList(QDir::Files)) {
            QFile seed(seeds.filePath(name));
            QVERIFY(seed.open(QIODevice::ReadOnly));
            descriptions.append({name, seed.readAll()});
        }
        for (const HeavyHtml &row : HeavyHtml::rows()) {
            if (!row.mayEnd)
                descriptions.append({row.name, row.html.toUtf8()});
        }
        for (const auto &[name, html] : std::as_const(descriptions)) {
            if (!helper.send(html) || helper.readAnswer() < 0)
                QFAIL(qPrintable(name + u": no answer, the helper "_s + describe(helper.wait())));
        }
        helper.closeInput();
        const int status = helper.wait();
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, qPrintable(describe(status)));
    }
};

APP_TEST_MAIN(TestHtmlJail)
#include "tst_htmljail.moc"
