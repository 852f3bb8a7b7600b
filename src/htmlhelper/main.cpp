// chenghe-html: the app's helper process for server HTML. It reads
// descriptions from its standard input and writes them back rebuilt (see
// HtmlRebuild.h and HtmlHelperFrames.h), one at a time, until its input ends.
// The app starts it under memory and time limits, so that however long the
// parser takes over a description, or however much memory it asks for, the
// app's window never waits and the app never holds that memory; before its
// first request it shuts itself in (HtmlJail.h), so that HTML that takes
// the parser over can do nothing but answer.

#include "htmlhelper/HtmlHelperFrames.h"
#include "htmlhelper/HtmlJail.h"
#include "htmlhelper/HtmlRebuild.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Reads exactly `size` bytes; false at the end of the input or on an error.
bool readAll(char *to, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(STDIN_FILENO, to, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        to += got;
        size -= size_t(got);
    }
    return true;
}

bool writeAll(int to, const char *from, size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(to, from, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        from += put;
        size -= size_t(put);
    }
    return true;
}

// The CPU seconds the app allows the helper, read before it is shut in, or
// RLIM_INFINITY.
rlim_t cpuLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_CPU, &limit) != 0)
        return RLIM_INFINITY;
    return limit.rlim_cur;
}

// True once the helper has used half the CPU time the app allows it. It
// then ends after its answer, and the app starts a fresh helper for the next
// description: the limit ends a runaway parse, never a long life of
// ordinary ones.
bool pastHalfItsTime(rlim_t limit)
{
    if (limit == RLIM_INFINITY)
        return false;
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return false;
    return rlim_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) >= limit / 2;
}

// Qt's own handler looks for a terminal and may write to the system's
// journal (a file and a socket): the helper's messages go straight to its
// standard error, which the app forwards.
void writeMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QByteArray line = "chenghe-html: " + message.toUtf8() + '\n';
    writeAll(STDERR_FILENO, line.constData(), size_t(line.size()));
}

// What the libraries load or read on first use, loaded before the helper is
// shut in, where it still can: Qt's logging rules (files read when the first
// message is weighed), and the Thai dictionary of the word and line breaks
// (a library and a file, the first time Thai text is broken). A small
// rebuild of the kinds of markup the helper sees covers the rest of its path.
void loadWhatTheParseNeeds()
{
    QLoggingCategory::defaultCategory()->isWarningEnabled();
    const QString thai = QStringLiteral("\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22 \u0E20\u0E32\u0E29\u0E32");
    for (const auto type : {QTextBoundaryFinder::Grapheme, QTextBoundaryFinder::Word, QTextBoundaryFinder::Sentence,
                            QTextBoundaryFinder::Line}) {
        QTextBoundaryFinder breaks(type, thai);
        while (breaks.toNextBoundary() >= 0) {
        }
    }
    HtmlRebuild::rebuild(QByteArrayLiteral("<h2 style=\"color:red;font-size:20px\">a</h2><p><b>b</b> &amp; "
                                           "<font color=\"#123456\">c</font></p><ul><li>d</li></ul><table "
                                           "border=1><tr><th colspan=2>e</th></tr><tr><td>f</td><td><img "
                                           "width=9 height=9></td></tr></table>\xe0\xb8\xa0\xe0\xb8\xb2\xe0\xb8\xa9 "
                                           "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a \xe2\x80\xae\xf0\x9f\x98\x80 "
                                           "a\xcc\x81\xcc\x81"),
                         360);
}

} // namespace

int main()
{
    using namespace HtmlHelperFrames;
    qInstallMessageHandler(writeMessage);
    loadWhatTheParseNeeds();
    const rlim_t cpuSeconds = cpuLimit();
    // Not shut in, it serves nothing: the app shows the notice.
    if (!HtmlJail::enter())
        return EXIT_FAILURE;
    for (;;) {
        char header[2 * kHeaderSize];
        if (!readAll(header, sizeof header))
            return EXIT_SUCCESS;
        const quint32 length = numberAt(QByteArrayView(header, sizeof header));
        const quint32 width = numberAt(QByteArrayView(header, sizeof header), kHeaderSize);
        if (length > kMaxRequest)
            return EXIT_FAILURE;
        QByteArray html(qsizetype(length), Qt::Uninitialized);
        if (!readAll(html.data(), length))
            return EXIT_FAILURE;
        const QByteArray rebuilt = HtmlRebuild::rebuild(html, int(std::min<quint32>(width, 1u << 20))).toUtf8();
        QByteArray answer;
        appendNumber(answer, quint32(rebuilt.size()));
        answer.append(rebuilt);
        if (!writeAll(STDOUT_FILENO, answer.constData(), size_t(answer.size())))
            return EXIT_FAILURE;
        if (pastHalfItsTime(cpuSeconds))
            return EXIT_SUCCESS;
    }
}
