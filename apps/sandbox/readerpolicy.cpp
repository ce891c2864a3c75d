// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerpolicy.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Zentiq::Sandbox {

void addReaderPolicy(SeccompFilter& filter, int channel)
{
    const auto socket = static_cast<std::uint64_t>(channel);
    const auto self = static_cast<std::uint64_t>(::getpid());
    constexpr std::uint64_t stderrFd = STDERR_FILENO;

    // Reading the descriptors it is handed, whatever their numbers.
    filter.allow(SCMP_SYS(read));
    filter.allow(SCMP_SYS(readv));
    filter.allow(SCMP_SYS(pread64));
    filter.allow(SCMP_SYS(preadv));
    filter.allow(SCMP_SYS(lseek));
    filter.allow(SCMP_SYS(close));
    filter.allow(SCMP_SYS(poll));
    filter.allow(SCMP_SYS(ppoll));

    // Talking over the channel alone, by its number, and never to an address.
    filter.allow(SCMP_SYS(recvmsg), equals(0, socket));
    filter.allow(SCMP_SYS(recvfrom), equals(0, socket));
    filter.allow(SCMP_SYS(sendmsg), equals(0, socket));
    filter.allow(SCMP_SYS(sendto), equals(0, socket), equals(4, 0)); // send()
    filter.allowWhere(SCMP_SYS(write), 0, {socket, stderrFd});
    filter.allowWhere(SCMP_SYS(writev), 0, {socket, stderrFd});

    // Asking about a descriptor, never about a path.
    filter.allow(SCMP_SYS(fstat)); // glibc's fstat() is newfstatat, refused below
    filter.allowWhere(SCMP_SYS(fcntl), 1, {F_GETFD, F_SETFD, F_GETFL, F_SETFL}); // no F_SETOWN
    filter.refuse(SCMP_SYS(ioctl), ENOTTY); // isatty(): "not a terminal" is true enough

    // Memory for malloc and FFmpeg's buffers, never executable.
    filter.allow(SCMP_SYS(brk));
    filter.allow(SCMP_SYS(munmap));
    filter.allow(SCMP_SYS(mremap));
    filter.allow(SCMP_SYS(mmap), masked(2, PROT_EXEC, 0));
    filter.refuse(SCMP_SYS(mmap), EPERM, masked(2, PROT_EXEC, PROT_EXEC));
    filter.allow(SCMP_SYS(mprotect), masked(2, PROT_EXEC, 0));
    filter.refuse(SCMP_SYS(mprotect), EPERM, masked(2, PROT_EXEC, PROT_EXEC));
    filter.allowWhere(SCMP_SYS(madvise), 2, // what glibc's malloc advises
                      {MADV_DONTNEED, MADV_FREE, MADV_HUGEPAGE, MADV_NOHUGEPAGE});

    // Time, locks, randomness, its own identity and limits.
    filter.allow(SCMP_SYS(futex));
    filter.allow(SCMP_SYS(clock_gettime));
    filter.allow(SCMP_SYS(clock_getres));
    filter.allow(SCMP_SYS(clock_nanosleep));
    filter.allow(SCMP_SYS(nanosleep));
    filter.allow(SCMP_SYS(gettimeofday));
    filter.allow(SCMP_SYS(time));
    filter.allow(SCMP_SYS(getpid));
    filter.allow(SCMP_SYS(gettid));
    filter.allow(SCMP_SYS(getppid));
    filter.allow(SCMP_SYS(getrandom));
    filter.allow(SCMP_SYS(sched_yield));
    filter.allow(SCMP_SYS(getrlimit));
    filter.allow(SCMP_SYS(prlimit64), equals(0, 0), equals(2, 0)); // its own, read only
    filter.allow(SCMP_SYS(sched_getaffinity), equals(0, 0));       // its own

    // Signal handlers and masks, and signals to itself, as abort() sends.
    filter.allow(SCMP_SYS(rt_sigreturn));
    filter.allow(SCMP_SYS(rt_sigprocmask));
    filter.allow(SCMP_SYS(rt_sigaction));
    filter.allow(SCMP_SYS(sigaltstack));
    filter.allow(SCMP_SYS(restart_syscall));
    filter.allow(SCMP_SYS(tgkill), equals(0, self));
    filter.allow(SCMP_SYS(kill), equals(0, self));

    filter.allow(SCMP_SYS(exit));
    filter.allow(SCMP_SYS(exit_group));

    // Paths fail rather than kill, since libraries try /dev/urandom, /proc
    // and locale files and cope; calls that change the file system kill.
    for (int byPath : {SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(openat2), SCMP_SYS(creat),
                       SCMP_SYS(stat), SCMP_SYS(lstat), SCMP_SYS(newfstatat), SCMP_SYS(statx),
                       SCMP_SYS(statfs), SCMP_SYS(access), SCMP_SYS(faccessat),
                       SCMP_SYS(faccessat2), SCMP_SYS(readlink), SCMP_SYS(readlinkat)})
        filter.refuse(byPath, EPERM);
}

} // namespace Zentiq::Sandbox
