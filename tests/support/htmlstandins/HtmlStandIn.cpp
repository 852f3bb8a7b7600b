// Stand-ins for the app's HTML helper (chenghe-html) that misbehave, one
// way each (HTML_STANDIN_KIND): the tests point the app at one with
// APP_HTML_HELPER and check that the app keeps running and shows the notice.
// Each reads the first request's header, as the real helper does, and then:
//   crash    dies of a segmentation fault,
//   hang     never answers (and reads nothing more),
//   flood    writes without end,
//   garbage  answers a frame that is not UTF-8.
// Or it answers, in a frame the app reads, HTML no rebuild writes, which
// would hold the window that lays it out:
//   deep       tables 25 deep (475 bytes),
//   paragraph  one paragraph of 4 MiB,
//   runs       one paragraph of 20,000 runs of bold (a quarter of a MiB).

#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

bool readHeader()
{
    char header[8];
    size_t got = 0;
    while (got < sizeof header) {
        const ssize_t n = ::read(STDIN_FILENO, header + got, sizeof header - got);
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    return true;
}

// Answers `html` in a frame and waits, as a helper waiting for the next
// description.
int answer(const std::string &html)
{
    const auto length = std::uint32_t(html.size());
    std::string frame{char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
    frame += html;
    for (size_t written = 0; written < frame.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, frame.data() + written, frame.size() - written);
        if (n <= 0)
            return 1;
        written += size_t(n);
    }
    for (;;)
        ::pause();
}

std::string repeated(const std::string &text, int count)
{
    std::string out;
    out.reserve(text.size() * size_t(count));
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

} // namespace

int main()
{
    if (!readHeader())
        return 0;
    const char *kind = HTML_STANDIN_KIND;
    if (std::strcmp(kind, "crash") == 0) {
        std::raise(SIGSEGV);
    } else if (std::strcmp(kind, "hang") == 0) {
        for (;;)
            ::pause();
    } else if (std::strcmp(kind, "flood") == 0) {
        static char block[64 * 1024];
        std::memset(block, 'x', sizeof block);
        // A length just within what the app reads, then more than it.
        block[0] = 0;
        block[1] = char(0x3f);
        block[2] = char(0xff);
        block[3] = char(0xff);
        for (;;) {
            if (::write(STDOUT_FILENO, block, sizeof block) < 0)
                return 1;
            block[0] = 'x';
            block[1] = 'x';
            block[2] = 'x';
            block[3] = 'x';
        }
    } else if (std::strcmp(kind, "deep") == 0) {
        return answer(repeated("<table><tr><td>", 25) + "x" + repeated("</td></tr></table>", 25));
    } else if (std::strcmp(kind, "paragraph") == 0) {
        return answer("<p>" + std::string(4 * 1024 * 1024 - 8, 'x') + "</p>");
    } else if (std::strcmp(kind, "runs") == 0) {
        return answer("<p>" + repeated("<b>x</b>y", 20000) + "</p>");
    } else if (std::strcmp(kind, "garbage") == 0) {
        const char answer[] = {0, 0, 0, 4, char(0xff), char(0xfe), char(0xc0), char(0x80)};
        if (::write(STDOUT_FILENO, answer, sizeof answer) < 0)
            return 1;
        for (;;)
            ::pause();
    }
    return 0;
}
