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

#include <sys/resource.h>

// A sanitizer's shadow memory takes terabytes of address space, so a
// sanitizer build's helper cannot run under an address-space limit: it is
// held by the sanitizer's own limit of resident memory instead.

namespace {

QString helperProgram()
{
    const QString chosen = qEnvironmentVariable("APP_HTML_HELPER");
    if (!chosen.isEmpty())
        return chosen;
    return PluginLoader::find(QStringLiteral("chenghe-html"));
}

} // namespace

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
        m_current.answer = nullptr;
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
    m_current = m_queue.takeFirst();
    m_busy = true;
    m_answer.clear();
    if (!m_process)
        startHelper(program);
    // It failed at once, and the description was answered.
    if (!m_process)
        return;
    // A helper still starting takes what is written once it runs.
    m_process->write(m_current.frame);
    m_current.frame.clear();
    m_timer->start();
}

void HtmlRenderer::startHelper(const QString &program)
{
    m_program = program;
    m_process = new QProcess(this);
    m_process->setProgram(program);
    // Its error messages (a crash's) go where the app's go; its output is
    // read as it comes.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef APP_SANITIZED
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!options.isEmpty())
        options += u':';
    options += QStringLiteral("hard_rss_limit_mb=%1").arg(kAddressSpaceBytes >> 20);
    environment.insert(QStringLiteral("ASAN_OPTIONS"), options);
    m_process->setProcessEnvironment(environment);
#endif
    m_process->setChildProcessModifier([] {
        // Between fork and exec in the child: only calls safe there.
#ifndef APP_SANITIZED
        const rlimit memory{kAddressSpaceBytes, kAddressSpaceBytes};
        setrlimit(RLIMIT_AS, &memory);
#endif
        const rlimit cpu{kCpuSeconds, kCpuSeconds};
        setrlimit(RLIMIT_CPU, &cpu);
    });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &HtmlRenderer::readAnswer);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart || error == QProcess::Crashed)
            fail(error == QProcess::Crashed ? "crashed" : "could not start");
    });
    connect(m_process, &QProcess::finished, this, [this] {
        // An idle helper may end by itself (past half its CPU time): the
        // next description starts a fresh one.
        if (!m_busy && m_process) {
            retire(m_process);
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
    QStringDecoder decoder(QStringDecoder::Utf8);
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
    Request done = std::move(m_current);
    m_current = {};
    m_busy = false;
    if (done.answer && done.owner)
        done.answer(ok, html);
    sendNext();
}
