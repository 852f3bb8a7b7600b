// chenghe-html: the app's helper process for server HTML. It reads
// descriptions from its standard input and writes them back rebuilt (see
// HtmlRebuild.h and HtmlHelperFrames.h), one at a time, until its input ends.
// The app starts it under memory and time limits, so that however long the
// parser takes over a description, or however much memory it asks for, the
// app's window never waits and the app never holds that memory.

#include "htmlhelper/HtmlHelperFrames.h"
#include "htmlhelper/HtmlRebuild.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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

bool writeAll(const char *from, size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, from, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        from += put;
        size -= size_t(put);
    }
    return true;
}

} // namespace

int main()
{
    using namespace HtmlHelperFrames;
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
        if (!writeAll(answer.constData(), size_t(answer.size())))
            return EXIT_FAILURE;
    }
}
