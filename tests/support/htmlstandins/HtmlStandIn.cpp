// Stand-ins for the app's HTML helper (chenghe-html), one behaviour each
// (HTML_STANDIN_KIND): the tests point the app at one with APP_HTML_HELPER.
// Each reads the first request's header, as the real helper does, and then:
//   crash    dies of a segmentation fault,
//   hang     never answers (and reads nothing more),
//   flood    writes without end,
//   garbage  answers a frame that is not UTF-8,
//   cut      answers text whose last character is cut short,
//   once     answers its request with "<p>答</p>" and ends, as the real
//            helper does past half its CPU time,
//   chatter  answers its request with "<p>答 N</p>", N its process number,
//            then writes to its standard error without end,
//   echo     answers each request with its HTML as it came (a test sends,
//            as the description, the answer it wants the app to get),
//   record   answers what it was given: "variables:" and the names of its
//            environment's variables, "folder:" and its working folder,
//            "descriptors:" and its open descriptors, "core:" and its limit
//            of a core dump's size (RLIMIT_CORE), each after a space.
// Or it answers, in a frame the app reads, HTML no rebuild writes, which
// would hold the window that lays it out:
//   deep       tables 25 deep (475 bytes),
//   paragraph  one paragraph of 4 MiB,
//   runs       one paragraph of 20,000 runs of bold (a quarter of a MiB).
// The breakers shut themselves in as the real helper does (HtmlJail)
// before the first request, then try what the helper must never do, and
// answer "<p>escaped</p>" if they are still running:
//   open     opens a file,
//   connect  connects to a local port,
//   fork     starts a process,
//   exec     replaces itself with a program (this one again, which answers),
//   map      maps a file into its memory (its own program, opened before
//            it shut itself in).

#ifdef HTML_STANDIN_SHUT_IN
#include "htmlhelper/HtmlJail.h"
#endif

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

extern char **environ;

namespace {

bool readAll(char *to, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::read(STDIN_FILENO, to, size);
        if (n <= 0)
            return false;
        to += n;
        size -= size_t(n);
    }
    return true;
}

bool writeAll(const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// The request's HTML length, or -1 at the end of the input.
long readHeader()
{
    unsigned char header[8];
    if (!readAll(reinterpret_cast<char *>(header), sizeof header))
        return -1;
    return long(header[0]) << 24 | long(header[1]) << 16 | long(header[2]) << 8 | long(header[3]);
}

bool skip(long size)
{
    char scrap[4096];
    while (size > 0) {
        const long part = size < long(sizeof scrap) ? size : long(sizeof scrap);
        if (!readAll(scrap, size_t(part)))
            return false;
        size -= part;
    }
    return true;
}

bool answer(const std::string &html)
{
    const size_t n = html.size();
    const char header[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return writeAll(std::string(header, 4) + html);
}

// Waits for the end of the input.
int drain()
{
    char scrap[4096];
    while (::read(STDIN_FILENO, scrap, sizeof scrap) > 0) {
    }
    return 0;
}

std::string record()
{
    std::string seen = "<p>variables:";
    for (char **variable = environ; *variable; ++variable) {
        const char *equals = std::strchr(*variable, '=');
        seen += ' ' + std::string(*variable, equals ? size_t(equals - *variable) : std::strlen(*variable));
    }
    char folder[4096] = {};
    seen += " folder: " + std::string(::getcwd(folder, sizeof folder) ? folder : "?");
    rlimit core{};
    seen += " core: " + (::getrlimit(RLIMIT_CORE, &core) != 0 ? std::string("?") : core.rlim_cur == RLIM_INFINITY ? std::string("unlimited") : std::to_string(core.rlim_cur));
    seen += " descriptors:";
    if (DIR *listing = ::opendir("/proc/self/fd")) {
        while (const dirent *entry = ::readdir(listing)) {
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != ::dirfd(listing))
                seen += ' ' + std::string(entry->d_name);
        }
        ::closedir(listing);
    }
    return seen + "</p>";
}

// Tries what the jail forbids (the filter ends the process at the call).
// `held` is a descriptor of a file opened before the jail.
void tryToBreakOut(const char *kind, const char *self, int held)
{
    if (std::strcmp(kind, "map") == 0) {
        ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE, held, 0);
    } else if (std::strcmp(kind, "open") == 0) {
        ::open("/etc/hostname", O_RDONLY);
    } else if (std::strcmp(kind, "connect") == 0) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(9);
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(socket, reinterpret_cast<const sockaddr *>(&local), sizeof local);
    } else if (std::strcmp(kind, "fork") == 0) {
        if (::fork() == 0)
            ::_exit(0);
    } else if (std::strcmp(kind, "exec") == 0) {
        char escaped[] = "escaped";
        char *const arguments[] = {escaped, escaped, nullptr};
        ::execve(self, arguments, environ);
    }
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

int main(int argc, char **argv)
{
    const char *kind = HTML_STANDIN_KIND;
    // The exec breaker's program, run again: it got out.
    if (argc > 1 && std::strcmp(argv[1], "escaped") == 0)
        return answer("<p>escaped</p>") ? drain() : 1;
#ifdef HTML_STANDIN_SHUT_IN
    const int held = ::open(argv[0], O_RDONLY | O_CLOEXEC);
    if (!HtmlJail::enter())
        return 1;
    if (readHeader() < 0)
        return 0;
    tryToBreakOut(kind, argv[0], held);
    return answer("<p>escaped</p>") ? drain() : 1;
#endif
    const long length = readHeader();
    if (length < 0)
        return 0;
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
        return answer(repeated("<table><tr><td>", 25) + "x" + repeated("</td></tr></table>", 25)) ? drain() : 1;
    } else if (std::strcmp(kind, "paragraph") == 0) {
        return answer("<p>" + std::string(4 * 1024 * 1024 - 8, 'x') + "</p>") ? drain() : 1;
    } else if (std::strcmp(kind, "runs") == 0) {
        return answer("<p>" + repeated("<b>x</b>y", 20000) + "</p>") ? drain() : 1;
    } else if (std::strcmp(kind, "garbage") == 0) {
        const char bytes[] = {0, 0, 0, 4, char(0xff), char(0xfe), char(0xc0), char(0x80)};
        if (::write(STDOUT_FILENO, bytes, sizeof bytes) < 0)
            return 1;
        for (;;)
            ::pause();
    } else if (std::strcmp(kind, "cut") == 0) {
        // "可用" and the first two of the three bytes of "满".
        if (!answer("<p>\xe5\x8f\xaf\xe7\x94\xa8\xe6\xbb"))
            return 1;
        for (;;)
            ::pause();
    } else if (std::strcmp(kind, "once") == 0) {
        return skip(length) && answer("<p>答</p>") ? 0 : 1;
    } else if (std::strcmp(kind, "chatter") == 0) {
        if (!skip(length) || !answer("<p>答 " + std::to_string(::getpid()) + "</p>"))
            return 1;
        const std::string line(1023, 'x');
        for (;;) {
            if (::write(STDERR_FILENO, (line + '\n').data(), line.size() + 1) < 0)
                return 1;
        }
    } else if (std::strcmp(kind, "echo") == 0) {
        for (long size = length; size >= 0; size = readHeader()) {
            std::string html(size_t(size), '\0');
            if (!readAll(html.data(), html.size()) || !answer(html))
                return 1;
        }
        return 0;
    } else if (std::strcmp(kind, "record") == 0) {
        if (!skip(length) || !answer(record()))
            return 1;
        return drain();
    }
    return 0;
}
