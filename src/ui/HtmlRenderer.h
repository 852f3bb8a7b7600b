#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QString>

#include <functional>

class QProcess;
class QTimer;

// The one client of the app's HTML helper (chenghe-html, src/htmlhelper):
// server HTML is parsed and rebuilt there, in a process of its own under a
// memory and a CPU limit, never on the window's thread. The helper is started
// on the first description, with QProcess and signals only (nothing here
// waits for it), and serves the descriptions one at a time, in order.
//
// A helper that takes longer than kWallClockMs over a description, passes its
// limits, crashes, exits, answers something unreadable or more than
// kMaxAnswerBytes is killed (and reaped when it has ended, without waiting);
// the description it had is answered as failed, and the next one starts a
// fresh helper. The app holds none of the helper's memory. A description
// whose view is gone, or replaced, while the helper is at it ends that
// helper too, so that the next one never waits behind a parse nobody reads.
//
// The helper gets nothing of the app's: an empty environment, "/" as its
// folder, no descriptor but its three pipes, no core dump; it shuts itself
// in before its first request (htmlhelper/HtmlJail.h), and one that the
// filter ends has crashed like any other. Its standard error is read by the
// app: the first kKeptErrorBytes of it go to the app's log, and a helper
// that writes more than kMaxErrorBytes there, busy or idle, is ended.
//
// The helper is found as the app's plugins are (platform/PluginLoader::find);
// the environment variable APP_HTML_HELPER names another program instead
// (the tests' stand-ins), read each time a description is sent.
class HtmlRenderer : public QObject
{
    Q_OBJECT
public:
    // What a description may take, from being sent to its answer.
    static constexpr int kWallClockMs = 3000;
    // The largest answer read (a rebuilt description is far smaller); a
    // helper writing more is ended.
    static constexpr qsizetype kMaxAnswerBytes = 4 * 1024 * 1024;
    // What a helper may write to its standard error over its life (its
    // messages, a sanitizer's report), and how much of it the log keeps.
    static constexpr qint64 kMaxErrorBytes = 256 * 1024;
    static constexpr qint64 kKeptErrorBytes = 4 * 1024;
    // The helper's address space and its CPU time over its life (it serves
    // many descriptions; one that passes these ends it, and the next
    // description starts a fresh helper; a helper past half its CPU time
    // ends by itself after an answer, so an ordinary description never meets
    // the CPU limit). The helper maps about 70 MB of
    // address space before its first description and stays near it for the
    // sandbox's descriptions and 65,000 characters of styled paragraphs
    // (71 MB); a parse
    // that copies 15,000 attributes into 240 paragraphs asks for 720 MB
    // (into 1,020: 2.8 GB). A sanitizer build's helper gets the same figure
    // as its sanitizer's limit of the memory it maps instead.
    static constexpr quint64 kAddressSpaceBytes = 512ull * 1024 * 1024;
    static constexpr quint64 kCpuSeconds = 60;

    // Called with true and the rebuilt HTML, or false and nothing.
    using Answer = std::function<void(bool ok, const QString &rebuiltHtml)>;

    // The process-wide client, made on first use (a child of the application).
    static HtmlRenderer *instance();
    ~HtmlRenderer() override;

    // Queues `utf8Html` for a view `width` pixels wide; `answer` is called
    // later on this thread, unless `owner` is gone by then (its description
    // is then dropped, or its answer, when it was already sent). Returns a
    // number for cancel().
    quint64 render(QObject *owner, const QByteArray &utf8Html, int width, Answer answer);
    // What the helper is started with: none of the app's variables; in a
    // sanitizer build, the sanitizers' options and what its filter needs
    // of them.
    static QProcessEnvironment helperEnvironment();

    // Drops a description that was not answered yet: it is never sent if it
    // still waits; if the helper is at it, the helper is ended. A
    // description whose owner is gone while the helper is at it is dropped
    // so too.
    void cancel(quint64 id);

private:
    struct Request
    {
        quint64 id = 0;
        QPointer<QObject> owner;
        // Kept until the answer: a helper that ended by itself before
        // reading it hands it to a fresh one.
        QByteArray frame;
        Answer answer;
        bool resent = false;
    };

    explicit HtmlRenderer(QObject *parent);
    void sendNext();
    void send();
    void abandon();
    void startHelper(const QString &program);
    void readAnswer();
    void readErrors(QProcess *process);
    void fail(const char *why);
    void retire(QProcess *process);
    void finish(bool ok, const QString &html);

    QList<Request> m_queue;
    Request m_current;
    bool m_busy = false;
    QProcess *m_process = nullptr;
    QString m_program;
    QByteArray m_answer;
    // What the current helper wrote to its standard error so far, and the
    // start of a line kept for the log.
    qint64 m_errorBytes = 0;
    QByteArray m_errorLine;
    QTimer *m_timer = nullptr;
    QMetaObject::Connection m_ownerGone;
    quint64 m_nextId = 1;
};
