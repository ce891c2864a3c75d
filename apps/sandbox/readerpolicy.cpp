// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerpolicy.h"

#include <cerrno>
#include <linux/futex.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Zentiq::Sandbox {

void addReaderPolicy(SeccompFilter& filter, int channel)
{
    const auto socket = static_cast<std::uint64_t>(channel);
    const auto self = static_cast<std::uint64_t>(::getpid());
    constexpr std::uint64_t stderrFd = STDERR_FILENO;
    // The operation, without the private and clock flags, as the kernel reads
    // the 32 bits it takes.
    constexpr std::uint64_t futexOperation = 0xffffffffU & FUTEX_CMD_MASK;

    // The file it is handed and its channel, over which nothing but bytes
    // goes back: no call that carries a descriptor.
    filter.allow(SCMP_SYS(read));                              // the file, through FFmpeg's reads
    filter.allow(SCMP_SYS(pread64));                           // the file, at the offsets asked for
    filter.allow(SCMP_SYS(lseek));                             // FFmpeg's seeks
    filter.allow(SCMP_SYS(close));                             // the file once read
    filter.allow(SCMP_SYS(recvmsg), equals(0, socket));        // the request and its file
    filter.allowWhere(SCMP_SYS(write), 0, {socket, stderrFd}); // the answer; a diagnostic
    filter.allow(SCMP_SYS(writev), equals(0, stderrFd));       // glibc's last words before abort()

    // Memory for malloc and FFmpeg's buffers, never executable.
    filter.allow(SCMP_SYS(brk));                           // malloc's heap
    filter.allow(SCMP_SYS(munmap));                        // large blocks freed
    filter.allow(SCMP_SYS(mremap));                        // large blocks grown by realloc
    filter.allow(SCMP_SYS(mmap), masked(2, PROT_EXEC, 0)); // large blocks
    filter.refuse(SCMP_SYS(mmap), EPERM, masked(2, PROT_EXEC, PROT_EXEC));
    filter.allow(SCMP_SYS(mprotect), masked(2, PROT_EXEC, 0)); // malloc's arenas
    filter.refuse(SCMP_SYS(mprotect), EPERM, masked(2, PROT_EXEC, PROT_EXEC));
    filter.allowWhere(SCMP_SYS(madvise), 2, // what glibc's malloc advises
                      {MADV_DONTNEED, MADV_FREE, MADV_HUGEPAGE, MADV_NOHUGEPAGE});

    // Locks, time, seeds.
    filter.allowWhereMasked(SCMP_SYS(futex), 1, futexOperation, // no priority inheritance
                            {FUTEX_WAIT, FUTEX_WAKE, FUTEX_REQUEUE, FUTEX_CMP_REQUEUE,
                             FUTEX_WAKE_OP, FUTEX_WAIT_BITSET, FUTEX_WAKE_BITSET});
    filter.allow(SCMP_SYS(clock_gettime)); // where the vDSO cannot answer
    filter.allow(SCMP_SYS(getrandom));     // seeds of hashes and FFmpeg's random

    // abort(), which asserts and glibc's checks end in: SIGABRT to itself.
    filter.allow(SCMP_SYS(getpid));
    filter.allow(SCMP_SYS(gettid));
    filter.allow(SCMP_SYS(tgkill), equals(0, self));
    filter.allow(SCMP_SYS(rt_sigprocmask));
    filter.allow(SCMP_SYS(rt_sigaction)); // the default action, for abort()'s second try
    filter.allow(SCMP_SYS(exit_group));

    // Fail without reaching the kernel: isatty() and the look-ups by path that
    // libraries make and cope without (/dev/urandom, /proc, locale files).
    filter.refuse(SCMP_SYS(ioctl), ENOTTY);
    for (int byPath : {SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(openat2), SCMP_SYS(creat),
                       SCMP_SYS(stat), SCMP_SYS(lstat), SCMP_SYS(newfstatat), SCMP_SYS(statx),
                       SCMP_SYS(statfs), SCMP_SYS(access), SCMP_SYS(faccessat),
                       SCMP_SYS(faccessat2), SCMP_SYS(readlink), SCMP_SYS(readlinkat)})
        filter.refuse(byPath, EPERM);
}

} // namespace Zentiq::Sandbox
