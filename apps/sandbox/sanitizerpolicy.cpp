// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "sanitizerpolicy.h"

#include "sandbox.h"

#include <cerrno>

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

bool sandboxIsLoosened()
{
    return ZENTIQ_SANDBOX_LOOSENED;
}

// The sanitizer runtimes read /proc and the program's files for their reports,
// and LeakSanitizer's check at exit ptraces the process from a thread of its own.
void loosenForSanitizer(SeccompFilter& filter, Process process)
{
    if (!sandboxIsLoosened())
        return;
    // Its reports and their symbols.
    filter.allowAnyArguments({SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(stat), SCMP_SYS(lstat),
                              SCMP_SYS(newfstatat), SCMP_SYS(statx), SCMP_SYS(fstat),
                              SCMP_SYS(access), SCMP_SYS(faccessat), SCMP_SYS(readlink),
                              SCMP_SYS(readlinkat), SCMP_SYS(getdents), SCMP_SYS(getdents64),
                              SCMP_SYS(readv), SCMP_SYS(fcntl)});
    // Its checks of memory and its shadow memory.
    filter.allowAnyArguments({SCMP_SYS(write), SCMP_SYS(writev), SCMP_SYS(pipe), SCMP_SYS(pipe2),
                              SCMP_SYS(madvise), SCMP_SYS(poll), SCMP_SYS(ppoll)});
    // The leak check's tracer thread and its waits.
    filter.allowAnyArguments({SCMP_SYS(clone), SCMP_SYS(ptrace), SCMP_SYS(prctl), SCMP_SYS(wait4),
                              SCMP_SYS(waitid), SCMP_SYS(exit), SCMP_SYS(sched_yield),
                              SCMP_SYS(sigaltstack), SCMP_SYS(rt_sigreturn), SCMP_SYS(getppid),
                              SCMP_SYS(nanosleep), SCMP_SYS(clock_nanosleep),
                              SCMP_SYS(restart_syscall)});
    // What its allocator and its start asks of the process.
    filter.allowAnyArguments({SCMP_SYS(getrlimit), SCMP_SYS(prlimit64), SCMP_SYS(sched_getaffinity),
                              SCMP_SYS(clock_getres), SCMP_SYS(gettimeofday), SCMP_SYS(time)});
    // clang's runtime forks a symbolizer; refused, it prints its report unsymbolized.
    if (process == Process::Reader) {
        filter.refuse(SCMP_SYS(fork), EPERM);
        filter.refuse(SCMP_SYS(vfork), EPERM);
    }
}

} // namespace Zentiq::Sandbox
