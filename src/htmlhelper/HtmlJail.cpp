#include "htmlhelper/HtmlJail.h"

#include <seccomp.h>

#include <cerrno>
#include <linux/capability.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>
#include <iterator>
#include <memory>

namespace {

struct FilterDeleter
{
    void operator()(void *filter) const { seccomp_release(filter); }
};

// A condition on the argument `argument` of a call. Built here rather than
// with libseccomp's SCMP_A* macros: those are C compound literals, which a
// C++ compiler takes only as an extension (and Clang warns of them, and of
// the field they leave out).
constexpr scmp_arg_cmp when(unsigned int argument, scmp_compare compare, scmp_datum_t a, scmp_datum_t b = 0)
{
    return scmp_arg_cmp{argument, compare, a, b};
}

bool allow(scmp_filter_ctx filter, int call, std::initializer_list<scmp_arg_cmp> conditions = {})
{
    return seccomp_rule_add_array(filter, SCMP_ACT_ALLOW, call, unsigned(conditions.size()), std::data(conditions))
           == 0;
}

// The calls a parse makes, found by tracing the helper over the fuzzing
// seeds and the heavy descriptions of the tests, in the plain build and
// under the address sanitizer: the allocators' brk, mmap, munmap, mremap and
// madvise, the pipes, a lock's wake-up in a one-time initialisation, the CPU
// time read after each answer (getrusage), the process's own number (read by
// library clean-up at the end), and the end. Nothing mapped may be
// executable. glibc's last words before it aborts (writev) go to standard
// error. A sanitizer build needs nothing more, as long as its sanitizer
// neither watches its memory from a thread of its own, nor checks for leaks
// at the end, nor asks a terminal for colours (ui/HtmlRenderer gives it the
// options for that).
bool allowTheHelpersCalls(scmp_filter_ctx filter)
{
    const scmp_arg_cmp notExecutable = when(2, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0);
    // Anonymous memory only: the flag, and no descriptor (-1, as the kernel
    // reads it: the low 32 bits). A descriptor it holds (a pipe, or one
    // opened before it was shut in) is never mapped.
    const scmp_arg_cmp anonymous = when(3, SCMP_CMP_MASKED_EQ, MAP_ANONYMOUS, MAP_ANONYMOUS);
    const scmp_arg_cmp noDescriptor = when(4, SCMP_CMP_MASKED_EQ, 0xFFFFFFFFu, 0xFFFFFFFFu);
    return allow(filter, SCMP_SYS(read), {when(0, SCMP_CMP_EQ, STDIN_FILENO)})
        && allow(filter, SCMP_SYS(write), {when(0, SCMP_CMP_EQ, STDOUT_FILENO)})
        && allow(filter, SCMP_SYS(write), {when(0, SCMP_CMP_EQ, STDERR_FILENO)})
        && allow(filter, SCMP_SYS(writev), {when(0, SCMP_CMP_EQ, STDERR_FILENO)})
        && allow(filter, SCMP_SYS(brk))
        && allow(filter, SCMP_SYS(mmap), {notExecutable, anonymous, noDescriptor})
        && allow(filter, SCMP_SYS(mprotect), {notExecutable})
        && allow(filter, SCMP_SYS(munmap))
        && allow(filter, SCMP_SYS(mremap))
        && allow(filter, SCMP_SYS(madvise))
        && allow(filter, SCMP_SYS(futex))
        && allow(filter, SCMP_SYS(getrusage), {when(0, SCMP_CMP_EQ, RUSAGE_SELF)})
        && allow(filter, SCMP_SYS(getpid))
        && allow(filter, SCMP_SYS(exit))
        && allow(filter, SCMP_SYS(exit_group));
}

// No core of it is ever written: what it held is the server's HTML and
// whatever took it over, and a filter's kill or a crash as root would write
// it where the helper runs ("/"). Not dumpable, no debugger of the same user
// attaches either.
bool dumpNoCore()
{
    const rlimit none{0, 0};
    return setrlimit(RLIMIT_CORE, &none) == 0 && prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
}

// Run as root, the helper would keep root's capabilities (reading any
// file, binding any port, and more) inside the filter: every one is
// dropped, from its bounding set too when it may change that (it can then
// never get one back).
bool dropCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, held) != 0)
        return false;
    const bool mayDropBounds = held[CAP_TO_INDEX(CAP_SETPCAP)].effective & CAP_TO_MASK(CAP_SETPCAP);
    for (int capability = 0; mayDropBounds && prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability) {
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0)
            return false;
    }
    // A kernel without ambient capabilities has none to clear.
    if (prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL)
        return false;
    const __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return syscall(SYS_capset, &header, none) == 0;
}

} // namespace

bool HtmlJail::enter()
{
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || !dumpNoCore() || !dropCapabilities())
        return false;
    const std::unique_ptr<void, FilterDeleter> filter(seccomp_init(SCMP_ACT_KILL_PROCESS));
    if (!filter)
        return false;
    // Every thread, should a library have started one.
    if (seccomp_attr_set(filter.get(), SCMP_FLTATR_CTL_TSYNC, 1) != 0)
        return false;
    if (!allowTheHelpersCalls(filter.get()))
        return false;
    return seccomp_load(filter.get()) == 0;
}
