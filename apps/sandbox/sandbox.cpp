// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "sandbox.h"

#include <seccomp.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The sanitizer runtimes do their own work inside the process: AddressSanitizer
// reads /proc/self/maps and symbolizes reports from the program's files, and
// LeakSanitizer's check at exit starts a thread that ptraces the process to stop
// it while it scans memory. Under the full sandbox that check would end the
// process with SIGSYS, and every sanitized test of the reader would fail for it.
#if defined(__SANITIZE_ADDRESS__)
#define ZENTIQ_SANDBOX_LOOSENED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ZENTIQ_SANDBOX_LOOSENED 1
#endif
#endif
#ifndef ZENTIQ_SANDBOX_LOOSENED
#define ZENTIQ_SANDBOX_LOOSENED 0
#endif

namespace Zentiq::Sandbox {

namespace {

// Landlock rights newer than Debian 12's <linux/landlock.h>, which stops at ABI 2.
// The values are kernel ABI and never change; a newer kernel knows them.
constexpr std::uint64_t accessFsTruncate = 1ULL << 14; // ABI 3
constexpr std::uint64_t accessFsIoctlDev = 1ULL << 15; // ABI 5
constexpr std::uint64_t accessNetBindTcp = 1ULL << 0;  // ABI 4
constexpr std::uint64_t accessNetConnectTcp = 1ULL << 1;
constexpr std::uint64_t scopeAbstractUnixSocket = 1ULL << 0; // ABI 6
constexpr std::uint64_t scopeSignal = 1ULL << 1;

// struct landlock_ruleset_attr as newer kernels have it. An older kernel takes
// the longer struct as long as the fields it does not know are zero.
struct RulesetAttr
{
    std::uint64_t handledAccessFs = 0;
    std::uint64_t handledAccessNet = 0;
    std::uint64_t scoped = 0;
};

std::string withErrno(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

// Every file right the kernel's Landlock knows, so that a ruleset without rules
// refuses them all.
RulesetAttr denyEverything(int abi)
{
    RulesetAttr attr;
    attr.handledAccessFs = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1;
    if (abi >= 2)
        attr.handledAccessFs |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3)
        attr.handledAccessFs |= accessFsTruncate;
    if (abi >= 5)
        attr.handledAccessFs |= accessFsIoctlDev;
    if (abi >= 4)
        attr.handledAccessNet = accessNetBindTcp | accessNetConnectTcp;
    if (abi >= 6)
        attr.scoped = scopeAbstractUnixSocket | scopeSignal;
    return attr;
}

// Landlock limits only the thread that enters it, and a thread started before
// keeps every right; the seccomp filter is synchronised to all threads, but the
// Landlock wall would have a hole. Where /proc cannot tell, the filter still
// holds everywhere.
int threadCount()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[4096];
    ssize_t size = 0;
    while (size < ssize_t(sizeof text) - 1) {
        const ssize_t got = ::read(fd, text + size, sizeof text - 1 - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += got;
    }
    ::close(fd);
    text[size] = '\0';
    const char* field = std::strstr(text, "\nThreads:");
    if (!field)
        return -1;
    field += std::strlen("\nThreads:");
    while (*field == ' ' || *field == '\t')
        ++field;
    int count = 0;
    for (; *field >= '0' && *field <= '9'; ++field)
        count = count * 10 + (*field - '0');
    return count;
}

// The namespaces of the Namespaces wall. A PID namespace is not among them:
// its first process must be a child of the reader, which would have to stay
// outside to pass on how that child ended, and both the parent check
// (SO_PEERCRED, getppid) and the death signal would then go through it. What
// it would hide, the other processes, the reader cannot reach anyway: the
// filter lets it signal only itself, and the empty root has no /proc.
constexpr int namespaceFlags = CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWIPC | CLONE_NEWNS;

// unshare's answers when the kernel, its configuration or the container the
// process runs in lets it make no user namespace: EPERM (a sysctl, a
// container's own filter, a chroot), ENOSPC (user.max_user_namespaces is 0),
// EINVAL and ENOSYS (a kernel built without them), EUSERS (older kernels'
// nesting limit).
bool namespacesRefused(int error)
{
    return error == EPERM || error == ENOSPC || error == EINVAL || error == ENOSYS ||
           error == EUSERS;
}

// An empty tmpfs, read-only from the start, becomes the root, and the old
// root is detached: nothing of the file system is left to look up, whatever
// call gets through. The tmpfs is mounted over /proc, a directory every
// Linux system has, of this namespace's own copy of the tree only.
bool enterEmptyRoot(std::string& error)
{
    // No mount of ours may reach the namespace we came from. EPERM here is a
    // security module that gives a new user namespace no rights in it
    // (AppArmor's restriction of unprivileged user namespaces): the other
    // namespaces hold, the empty root is one wall fewer.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        if (errno == EPERM)
            return true;
        error = withErrno("making the mounts private", errno);
        return false;
    }
    if (::mount("none", "/proc", "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC,
                "size=4k,nr_inodes=1,mode=0555") != 0) {
        error = withErrno("mounting the empty root", errno);
        return false;
    }
    if (::chdir("/proc") != 0) {
        error = withErrno("chdir to the empty root", errno);
        return false;
    }
    // pivot_root(".", ".") stacks the old root on top of the new one, and
    // detaching it then takes the whole old tree away.
    if (::syscall(SYS_pivot_root, ".", ".") == 0) {
        if (::umount2(".", MNT_DETACH) != 0) {
            error = withErrno("detaching the old root", errno);
            return false;
        }
    } else if (errno != EINVAL || ::chroot(".") != 0) {
        // EINVAL: the old root is the initial ramfs, which cannot be moved;
        // it stays mounted, out of reach above the new root.
        error = withErrno("entering the empty root", errno);
        return false;
    }
    if (::chdir("/") != 0) {
        error = withErrno("chdir to /", errno);
        return false;
    }
    return true;
}

bool enterNamespaces(std::string& error)
{
    if (::unshare(namespaceFlags) != 0) {
        if (namespacesRefused(errno))
            return true; // one wall fewer, as the documentation says
        error = withErrno("unshare", errno);
        return false;
    }
    // The sanitizer runtime reads /proc and the program's own files, at exit
    // too.
    return ZENTIQ_SANDBOX_LOOSENED || enterEmptyRoot(error);
}

// Every capability of every set. A new user namespace has just handed the
// process a full set in it, the bounding set included, so this comes after.
bool dropCapabilities(std::string& error)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, sets) != 0) {
        error = withErrno("capget", errno);
        return false;
    }
    // The bounding set first: dropping from it takes CAP_SETPCAP, which the
    // capset below takes away. Without CAP_SETPCAP (a user's process where no
    // namespace could be made) it stays as it came; it bounds what an exec
    // could grant, and there is no exec.
    if (sets[CAP_TO_INDEX(CAP_SETPCAP)].effective & CAP_TO_MASK(CAP_SETPCAP)) {
        for (int capability = 0; ::prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability) {
            if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) {
                error = withErrno("prctl(PR_CAPBSET_DROP)", errno);
                return false;
            }
        }
    }
    // EINVAL: a kernel without ambient capabilities, so none to clear.
    if (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL) {
        error = withErrno("prctl(PR_CAP_AMBIENT_CLEAR_ALL)", errno);
        return false;
    }
    std::memset(sets, 0, sizeof sets);
    if (::syscall(SYS_capset, &header, sets) != 0) {
        error = withErrno("capset", errno);
        return false;
    }
    return true;
}

// Argument comparisons for the rules. libseccomp's SCMP_A* macros are C
// compound literals, which C++ compilers warn about. Arguments are compared as
// the full 64-bit register; the values compared here are never negative.
scmp_arg_cmp equals(unsigned int argument, std::uint64_t value)
{
    return scmp_arg_cmp{argument, SCMP_CMP_EQ, value, 0};
}

scmp_arg_cmp masked(unsigned int argument, std::uint64_t mask, std::uint64_t value)
{
    return scmp_arg_cmp{argument, SCMP_CMP_MASKED_EQ, mask, value};
}

// The rules of one seccomp filter; the first rule libseccomp refuses is kept
// as the error.
class Filter
{
public:
    explicit Filter(std::uint32_t defaultAction) : m_ctx(seccomp_init(defaultAction)) {}
    ~Filter() { seccomp_release(m_ctx); }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    bool valid() const { return m_ctx != nullptr; }

    void attribute(scmp_filter_attr attr, std::uint32_t value)
    {
        if (m_error.empty() && seccomp_attr_set(m_ctx, attr, value) < 0)
            m_error = "seccomp_attr_set failed";
    }

    template <typename... Comparisons>
    void rule(std::uint32_t action, int syscall, Comparisons... comparisons)
    {
        // A negative number is libseccomp's stand-in for a call this
        // architecture does not have (open on arm64, say): nothing to filter.
        if (!m_error.empty() || syscall < 0)
            return;
        const int rc =
            seccomp_rule_add(m_ctx, action, syscall, sizeof...(comparisons), comparisons...);
        if (rc < 0) {
            char* name = seccomp_syscall_resolve_num_arch(SCMP_ARCH_NATIVE, syscall);
            m_error = withErrno("seccomp rule for ", -rc);
            m_error.insert(std::strlen("seccomp rule for "), name ? name : "?");
            std::free(name);
        }
    }

    void allow(std::initializer_list<int> syscalls)
    {
        for (int syscall : syscalls)
            rule(SCMP_ACT_ALLOW, syscall);
    }

    void refuse(std::initializer_list<int> syscalls, int error)
    {
        for (int syscall : syscalls)
            rule(SCMP_ACT_ERRNO(error), syscall);
    }

    bool load(std::string& error)
    {
        if (m_error.empty()) {
            const int rc = seccomp_load(m_ctx);
            if (rc < 0)
                m_error = withErrno("seccomp_load", -rc);
        }
        error = m_error;
        return m_error.empty();
    }

private:
    scmp_filter_ctx m_ctx;
    std::string m_error;
};

bool loadFilter(int channel, std::string& error)
{
    // Whatever is not named below ends the process: a call nobody expected is
    // a reader doing something it should not, and it must not get a second try.
    Filter filter(SCMP_ACT_KILL_PROCESS);
    if (!filter.valid()) {
        error = "seccomp_init failed";
        return false;
    }
    // Only this architecture's calls are let through; i386 calls through
    // int 0x80 and x32 calls would be numbered differently and bypass the rules.
    filter.attribute(SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS);
    filter.attribute(SCMP_FLTATR_CTL_NNP, 1);
    filter.attribute(SCMP_FLTATR_CTL_TSYNC, 1);

    // Reading the descriptors it is given, whatever their numbers.
    filter.allow({SCMP_SYS(read), SCMP_SYS(readv), SCMP_SYS(pread64), SCMP_SYS(preadv),
                  SCMP_SYS(lseek), SCMP_SYS(close), SCMP_SYS(poll), SCMP_SYS(ppoll)});
    // Talking only over the channel, and writing only to it and to standard
    // error, by number: a descriptor it should not hold (a socket, a file
    // opened for writing) takes neither data nor an address.
    const auto channelFd = static_cast<std::uint64_t>(channel);
    for (int syscall : {SCMP_SYS(recvmsg), SCMP_SYS(recvfrom), SCMP_SYS(sendmsg)})
        filter.rule(SCMP_ACT_ALLOW, syscall, equals(0, channelFd));
    // send() is sendto() without an address.
    filter.rule(SCMP_ACT_ALLOW, SCMP_SYS(sendto), equals(0, channelFd), equals(4, 0));
    // The sanitizer runtime checks whether memory can be read by writing it
    // into a pipe of its own.
    if (ZENTIQ_SANDBOX_LOOSENED) {
        filter.allow({SCMP_SYS(write), SCMP_SYS(writev)});
    } else {
        for (int syscall : {SCMP_SYS(write), SCMP_SYS(writev)}) {
            filter.rule(SCMP_ACT_ALLOW, syscall, equals(0, channelFd));
            if (channel != STDERR_FILENO)
                filter.rule(SCMP_ACT_ALLOW, syscall, equals(0, STDERR_FILENO));
        }
    }
    // fstat by descriptor, through its own call: glibc's fstat() is
    // newfstatat(fd, "", AT_EMPTY_PATH), and the filter cannot see the path,
    // so newfstatat is refused with the other calls that take one below.
    filter.allow({SCMP_SYS(fstat)});
    // Only the flags of a descriptor; F_SETOWN and the like would aim signals
    // at other processes.
    for (int command : {F_GETFD, F_SETFD, F_GETFL, F_SETFL})
        filter.rule(SCMP_ACT_ALLOW, SCMP_SYS(fcntl), equals(1, command));
    // isatty() asks with an ioctl; "not a terminal" is the true answer for
    // everything the reader holds that matters.
    filter.refuse({SCMP_SYS(ioctl)}, ENOTTY);

    // Memory, for malloc and for FFmpeg's buffers, but never executable: the
    // reader runs no code it did not start with.
    filter.allow({SCMP_SYS(brk), SCMP_SYS(munmap), SCMP_SYS(mremap)});
    for (int syscall : {SCMP_SYS(mmap), SCMP_SYS(mprotect)}) {
        filter.rule(SCMP_ACT_ALLOW, syscall, masked(2, PROT_EXEC, 0));
        filter.rule(SCMP_ACT_ERRNO(EPERM), syscall, masked(2, PROT_EXEC, PROT_EXEC));
    }
    // The advice glibc's malloc gives when it hands memory back or asks for
    // huge pages; other advice kills. The sanitizer runtime gives advice of
    // its own about its shadow memory.
    if (ZENTIQ_SANDBOX_LOOSENED) {
        filter.allow({SCMP_SYS(madvise)});
    } else {
        for (int advice : {MADV_DONTNEED, MADV_FREE, MADV_HUGEPAGE, MADV_NOHUGEPAGE})
            filter.rule(SCMP_ACT_ALLOW, SCMP_SYS(madvise),
                        equals(2, static_cast<std::uint64_t>(advice)));
    }

    // Time, locks, randomness and the process's own identity and limits.
    filter.allow({SCMP_SYS(futex), SCMP_SYS(clock_gettime), SCMP_SYS(clock_getres),
                  SCMP_SYS(clock_nanosleep), SCMP_SYS(nanosleep), SCMP_SYS(gettimeofday),
                  SCMP_SYS(time), SCMP_SYS(getpid), SCMP_SYS(gettid), SCMP_SYS(getppid),
                  SCMP_SYS(getrandom), SCMP_SYS(sched_yield), SCMP_SYS(getrlimit)});
    filter.rule(SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), equals(0, 0), equals(2, 0));
    filter.rule(SCMP_ACT_ALLOW, SCMP_SYS(sched_getaffinity), equals(0, 0));

    // Signals: handlers, masks, and signals to itself only, which is how
    // abort() and raise() end the process.
    filter.allow({SCMP_SYS(rt_sigreturn), SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigaction),
                  SCMP_SYS(sigaltstack), SCMP_SYS(restart_syscall)});
    const auto self = static_cast<std::uint64_t>(::getpid());
    filter.rule(SCMP_ACT_ALLOW, SCMP_SYS(tgkill), equals(0, self));
    filter.rule(SCMP_ACT_ALLOW, SCMP_SYS(kill), equals(0, self));

    filter.allow({SCMP_SYS(exit), SCMP_SYS(exit_group)});

    if (!ZENTIQ_SANDBOX_LOOSENED) {
        // Opening and looking up files by path fail rather than kill: libraries
        // try /dev/urandom, /proc and locale files now and then, and stdio
        // asks fstat() how to buffer, and they cope. Landlock and the empty
        // root refuse the opening as well where the kernel has them; they do
        // not cover looking up a file's size, owner and times. Calls that
        // would change the file system are not named and kill.
        filter.refuse({SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(openat2), SCMP_SYS(creat),
                       SCMP_SYS(stat), SCMP_SYS(lstat), SCMP_SYS(newfstatat), SCMP_SYS(statx),
                       SCMP_SYS(statfs), SCMP_SYS(access), SCMP_SYS(faccessat),
                       SCMP_SYS(faccessat2), SCMP_SYS(readlink), SCMP_SYS(readlinkat)},
                      EPERM);
    } else {
        // What the sanitizer runtimes do in a sandboxed process: read /proc and
        // the program's files for reports and symbols, and, for the leak check
        // at exit, start a tracer thread (clone), let it attach (prctl
        // PR_SET_PTRACER, ptrace), list the threads (getdents, which the
        // runtime uses rather than getdents64) and wait for it. clang's runtime
        // also starts llvm-symbolizer through pipes and fork: fork fails, so
        // it gives up and prints its report unsymbolized rather than losing
        // it. Still no network and no new programs: those are not in the list.
        filter.allow({SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(stat), SCMP_SYS(lstat),
                      SCMP_SYS(newfstatat), SCMP_SYS(statx), SCMP_SYS(access), SCMP_SYS(faccessat),
                      SCMP_SYS(readlink), SCMP_SYS(readlinkat), SCMP_SYS(getdents),
                      SCMP_SYS(getdents64), SCMP_SYS(clone), SCMP_SYS(ptrace), SCMP_SYS(prctl),
                      SCMP_SYS(wait4), SCMP_SYS(waitid), SCMP_SYS(pipe), SCMP_SYS(pipe2)});
        filter.refuse({SCMP_SYS(fork), SCMP_SYS(vfork)}, EPERM);
    }
    return filter.load(error);
}

// Landlock: from here on no file can be opened, made or removed by path, and
// what else the ABI knows is refused. True, doing nothing, where the kernel has
// no Landlock.
bool denyFileAccess(std::string& error)
{
    const int abi = landlockAbi();
    if (abi == 0)
        return true;
    // Landlock takes no_new_privs (or CAP_SYS_ADMIN) before it restricts.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        error = withErrno("prctl(PR_SET_NO_NEW_PRIVS)", errno);
        return false;
    }
    const RulesetAttr attr = denyEverything(abi);
    const long ruleset = ::syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0);
    if (ruleset < 0) {
        error = withErrno("landlock_create_ruleset", errno);
        return false;
    }
    // No rules: nothing beneath any directory is allowed.
    const long rc = ::syscall(SYS_landlock_restrict_self, int(ruleset), 0);
    const int restrictError = errno;
    ::close(int(ruleset));
    if (rc != 0) {
        error = withErrno("landlock_restrict_self", restrictError);
        return false;
    }
    return true;
}

} // namespace

bool sandboxIsLoosened()
{
    return ZENTIQ_SANDBOX_LOOSENED;
}

int landlockAbi()
{
    const long abi =
        ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi > 0 ? int(abi) : 0;
}

bool namespacesAvailable()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(::unshare(namespaceFlags) == 0 &&
                        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                    ? 0
                    : 1);
    if (pid < 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool enterSandbox(int parentSocket, std::string& error, unsigned walls)
{
    // Landlock limits only the thread that enters it, and a new user
    // namespace is refused to a process of several threads.
    const int threads = threadCount();
    if (threads > 1) {
        error = "the process has " + std::to_string(threads) +
                " threads; the sandbox must be entered before any is started";
        return false;
    }
    if ((walls & Namespaces) && !enterNamespaces(error))
        return false;
    if ((walls & Capabilities) && !dropCapabilities(error))
        return false;
    // The death signal and the parent check come after every change of
    // credentials, some of which clear the death signal. First the death
    // signal, then the question whether the parent is still there: a parent
    // that dies after the prctl kills us, one that died before (or while the
    // walls above went up) shows in the check below. The other order has a
    // window where neither does.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0) {
        error = withErrno("prctl(PR_SET_PDEATHSIG)", errno);
        return false;
    }
    // The socket's peer is the process that made the socketpair. If our parent
    // is someone else, the one that made it is gone and we were handed on to
    // init or a subreaper; nobody is waiting for an answer. The user namespace
    // maps user ids, not process ids: both pids are of the namespace we were
    // started in.
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    if (::getsockopt(parentSocket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        error = withErrno("getsockopt(SO_PEERCRED) on the parent's socket", errno);
        return false;
    }
    if (peer.pid != ::getppid()) {
        error = "the parent's socket was made by process " + std::to_string(peer.pid) +
                ", but the parent is process " + std::to_string(::getppid());
        return false;
    }
    // Before Landlock and the filter, which both need it; it also means no
    // program we could start would gain rights through set-user-id.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        error = withErrno("prctl(PR_SET_NO_NEW_PRIVS)", errno);
        return false;
    }
    // The sanitizer runtime opens /proc files, which Landlock would refuse.
    if ((walls & FileAccess) && !ZENTIQ_SANDBOX_LOOSENED && !denyFileAccess(error))
        return false;
    return !(walls & CallFilter) || loadFilter(parentSocket, error);
}

} // namespace Zentiq::Sandbox
