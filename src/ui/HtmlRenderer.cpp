#include "ui/HtmlRenderer.h"

#include "htmlhelper/HtmlHelperFrames.h"
#include "platform/PluginLoader.h"
#include "ui/RebuiltHtml.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>
#include <QTimer>
#include <QtDebug>

#include <algorithm>

#include <linux/close_range.h>
#include <sys/resource.h>
#include <unistd.h>

// A sanitizer's shadow memory takes terabytes of address space, so a
// sanitizer build's helper cannot run under an address-space limit: it is
// held by the sanitizer's own limit of the memory it maps instead
// (mmap_limit_mb; its limit of resident memory, hard_rss_limit_mb, would
// need a thread that reads a file, which the helper's filter ends).

namespace {

QString helperProgram()
{
    const QString chosen = qEnvironmentVariable("APP_HTML_HELPER");
    if (!chosen.isEmpty())
        return chosen;
    return PluginLoader::find(QStringLiteral("chenghe-html"));
}

} // namespace

// None of the app's variables: its session bus and keyring, its display,
// its folders are nothing a parser needs, and HTML that took the parser over
// would find them there. A sanitizer build's helper gets the sanitizers'
// options, and what its filter asks of the sanitizer: its memory limit, no
// leak check at the end (that stops the process with a thread of its own),
// and reports without colours (a terminal is asked for them); a report
// then ends at the first lines, where the sanitizer would read its
// program's files (the fuzzing target runs the same parse with whole
// reports).
QProcessEnvironment HtmlRenderer::helperEnvironment()
{
    QProcessEnvironment environment;
#ifdef APP_SANITIZED
    const QProcessEnvironment app = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("ASAN_OPTIONS"), QStringLiteral("UBSAN_OPTIONS"),
                                QStringLiteral("LSAN_OPTIONS")}) {
        if (app.contains(name))
            environment.insert(name, app.value(name));
    }
    QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!options.isEmpty())
        options += u':';
    options += QStringLiteral("mmap_limit_mb=%1:detect_leaks=0:color=never").arg(kAddressSpaceBytes >> 20);
    environment.insert(QStringLiteral("ASAN_OPTIONS"), options);
#endif
    return environment;
}

HtmlRenderer *HtmlRenderer::instance()
{
    static QPointer<HtmlRenderer> renderer;
    if (!renderer)
        renderer = new HtmlRenderer(QCoreApplication::instance());
    return renderer;
}

HtmlRenderer::HtmlRenderer(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // A coarse timer may end a description 5 % early or late.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(kWallClockMs);
    connect(m_timer, &QTimer::timeout, this, [this] { fail("took too long"); });
}

HtmlRenderer::~HtmlRenderer()
{
    // The application ends: a helper still running is killed and left to
    // end on its own (deleting a running QProcess would wait for it). It is
    // kept where a leak check sees it.
    static auto *leftToEnd = new QList<QProcess *>;
    for (QProcess *process : findChildren<QProcess *>()) {
        process->disconnect();
        if (process->state() == QProcess::NotRunning) {
            delete process;
            continue;
        }
        process->kill();
        process->setParent(nullptr);
        leftToEnd->append(process);
    }
}

quint64 HtmlRenderer::render(QObject *owner, const QByteArray &utf8Html, int width, Answer answer)
{
    const quint64 id = m_nextId++;
    m_queue.append({id, owner, HtmlHelperFrames::request(utf8Html, width), std::move(answer)});
    // Later, so that a caller sees no answer before render() returns.
    QMetaObject::invokeMethod(this, &HtmlRenderer::sendNext, Qt::QueuedConnection);
    return id;
}

void HtmlRenderer::cancel(quint64 id)
{
    m_queue.removeIf([id](const Request &request) { return request.id == id; });
    if (m_busy && m_current.id == id)
        abandon();
}

void HtmlRenderer::abandon()
{
    // Nobody waits for its answer any more: the helper is ended rather than
    // left to finish the parse, so that the next description does not wait
    // behind it, and the next one starts a fresh helper.
    m_timer->stop();
    m_answer.clear();
    if (m_process)
        retire(m_process);
    disconnect(m_ownerGone);
    m_current = {};
    m_busy = false;
    QMetaObject::invokeMethod(this, &HtmlRenderer::sendNext, Qt::QueuedConnection);
}

void HtmlRenderer::sendNext()
{
    if (m_busy)
        return;
    // A description of a view that is gone is never sent.
    while (!m_queue.isEmpty() && !m_queue.first().owner)
        m_queue.removeFirst();
    if (m_queue.isEmpty())
        return;
    const QString program = helperProgram();
    if (program.isEmpty()) {
        qWarning("no HTML helper (chenghe-html) found");
        m_current = m_queue.takeFirst();
        m_busy = true;
        finish(false, {});
        return;
    }
    // Another helper chosen since this one started (the tests' stand-ins):
    // the idle one is ended.
    if (m_process && m_program != program)
        retire(m_process);
    m_program = program;
    m_current = m_queue.takeFirst();
    m_busy = true;
    const quint64 id = m_current.id;
    m_ownerGone = connect(m_current.owner, &QObject::destroyed, this, [this, id] {
        if (m_busy && m_current.id == id)
            abandon();
    });
    m_timer->start();
    send();
}

void HtmlRenderer::send()
{
    m_answer.clear();
    if (!m_process)
        startHelper(m_program);
    // It failed at once, and the description was answered.
    if (!m_process)
        return;
    // A helper still starting takes what is written once it runs.
    m_process->write(m_current.frame);
}

void HtmlRenderer::startHelper(const QString &program)
{
    m_process = new QProcess(this);
    m_process->setProgram(program);
    // Its output and its error messages are read as they come.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_errorBytes = 0;
    m_errorLine.clear();
    m_process->setProcessEnvironment(helperEnvironment());
    // No folder of the app's to start from.
    m_process->setWorkingDirectory(QStringLiteral("/"));
    m_process->setChildProcessModifier([] {
        // Between fork and exec in the child: only calls safe there.
        // Nothing but its pipes and standard error: every other descriptor
        // the app holds (a library's file or socket opened without
        // close-on-exec) closes at the exec. QProcess's own report of a
        // failed exec keeps working until then. A child that cannot close
        // them does not run.
        if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
            _exit(127);
#ifndef APP_SANITIZED
        const rlimit memory{kAddressSpaceBytes, kAddressSpaceBytes};
        setrlimit(RLIMIT_AS, &memory);
#endif
        const rlimit cpu{kCpuSeconds, kCpuSeconds};
        setrlimit(RLIMIT_CPU, &cpu);
        // No core of a helper that crashes before it shuts itself in
        // either (the jail makes sure of it after): it would hold the
        // server's HTML and be written to "/".
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
    });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &HtmlRenderer::readAnswer);
    QProcess *process = m_process;
    connect(m_process, &QProcess::readyReadStandardError, this, [this, process] { readErrors(process); });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart || error == QProcess::Crashed)
            fail(error == QProcess::Crashed ? "crashed" : "could not start");
    });
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // A helper may end by itself after an answer (past half its CPU
        // time): the next description starts a fresh one. One sent to it
        // after that answer was never read (the helper ends so only at the
        // end of its input or after an answer), so it goes to a fresh helper,
        // once.
        if (!m_busy && m_process) {
            retire(m_process);
            return;
        }
        if (status == QProcess::NormalExit && code == EXIT_SUCCESS && m_answer.isEmpty() && !m_current.resent) {
            m_current.resent = true;
            retire(m_process);
            send();
            return;
        }
        fail("ended");
    });
    m_process->start(QIODevice::ReadWrite);
}

void HtmlRenderer::readAnswer()
{
    if (!m_process)
        return;
    m_answer += m_process->readAllStandardOutput();
    if (!m_busy) {
        if (!m_answer.isEmpty())
            fail("wrote without being asked");
        return;
    }
    if (m_answer.size() < HtmlHelperFrames::kHeaderSize)
        return;
    const quint32 length = HtmlHelperFrames::numberAt(m_answer);
    if (length > quint32(kMaxAnswerBytes) || m_answer.size() > HtmlHelperFrames::kHeaderSize + qsizetype(length)) {
        fail("wrote too much");
        return;
    }
    if (m_answer.size() < HtmlHelperFrames::kHeaderSize + qsizetype(length)) {
        // The rest, without copying what came so far again.
        m_answer.reserve(HtmlHelperFrames::kHeaderSize + qsizetype(length));
        return;
    }
    // Stateless: a sequence cut at the end is an error, not one that waits for more.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString html = decoder.decode(QByteArrayView(m_answer).sliced(HtmlHelperFrames::kHeaderSize));
    if (decoder.hasError()) {
        fail("answered something unreadable");
        return;
    }
    if (!RebuiltHtml::isSound(html)) {
        fail("answered what no rebuild writes");
        return;
    }
    m_answer.clear();
    m_timer->stop();
    finish(true, html);
}

void HtmlRenderer::readErrors(QProcess *process)
{
    if (process != m_process)
        return;
    const QByteArray read = process->readAllStandardError();
    // The lines of the first kKeptErrorBytes, whole, to the log.
    const qint64 kept = std::clamp<qint64>(kKeptErrorBytes - m_errorBytes, 0, read.size());
    m_errorBytes += read.size();
    m_errorLine += read.first(kept);
    for (qsizetype end = m_errorLine.indexOf('\n'); end >= 0; end = m_errorLine.indexOf('\n')) {
        qWarning("HTML helper: %s", m_errorLine.first(end).constData());
        m_errorLine.remove(0, end + 1);
    }
    if (m_errorBytes >= kKeptErrorBytes && !m_errorLine.isEmpty()) {
        qWarning("HTML helper: %s", m_errorLine.constData());
        m_errorLine.clear();
    }
    if (m_errorBytes > kMaxErrorBytes)
        fail("wrote too much to its standard error");
}

void HtmlRenderer::fail(const char *why)
{
    QProcess *process = m_process;
    if (!process)
        return;
    qWarning("HTML helper %s; ended", why);
    m_timer->stop();
    m_answer.clear();
    retire(process);
    if (m_busy)
        finish(false, {});
}

void HtmlRenderer::retire(QProcess *process)
{
    if (process == m_process)
        m_process = nullptr;
    process->disconnect(this);
    // Killed, and deleted (which reaps it) once it has ended: deleting a
    // running QProcess would wait for it.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

void HtmlRenderer::finish(bool ok, const QString &html)
{
    disconnect(m_ownerGone);
    Request done = std::move(m_current);
    m_current = {};
    m_busy = false;
    if (done.answer && done.owner)
        done.answer(ok, html);
    sendNext();
}
