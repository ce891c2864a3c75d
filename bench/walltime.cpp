// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-walltime: prints the microseconds from just before a command starts until it
// has ended and, after it, every process it started; its output goes to /dev/null.
// Usage: zentiq-walltime COMMAND [ARGUMENT...]; exit status 1 unless the command's is 0.
#include "commandstart.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

using ZentiqBench::monotonicNs;

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: zentiq-walltime COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    const ZentiqBench::StartedCommand command = ZentiqBench::startCommand(argv + 1, false);
    if (command.error != 0) {
        std::fprintf(stderr, "zentiq-walltime: cannot run %s: %s\n", argv[1],
                     std::strerror(command.error));
        return 1;
    }
    const long long start = command.startNs;
    const pid_t child = command.pid;
    int childStatus = 0;
    long long childEnd = 0;
    for (;;) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR)
                continue;
            break; // ECHILD: every descendant has ended
        }
        if (pid == child) {
            childStatus = status;
            childEnd = monotonicNs();
        }
    }
    const long long end = monotonicNs();
    // The command's own end first, then that of the last of its processes.
    std::printf("%lld %lld\n", (childEnd - start) / 1000, (end - start) / 1000);
    return WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0 ? 0 : 1;
}
