// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-walltime: runs a command once and prints its wall time in
// microseconds: from just before it is started until it and every process it
// started have ended (this program is their subreaper, so a helper that
// outlives the command is still waited for). The command's output goes to
// /dev/null, so that the terminal's speed is not part of the figure.
//
// Usage: zentiq-walltime COMMAND [ARGUMENT...]
// Exit status: 0, or 1 if the command did not exit with status 0.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: zentiq-walltime COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const long long start = nowNs();
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[1], &actions, nullptr, argv + 1, environ);
    if (failed != 0) {
        std::fprintf(stderr, "zentiq-walltime: cannot run %s: %s\n", argv[1],
                     std::strerror(failed));
        return 1;
    }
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
            childEnd = nowNs();
        }
    }
    const long long end = nowNs();
    // The command's own end first, then that of the last of its processes.
    std::printf("%lld %lld\n", (childEnd - start) / 1000, (end - start) / 1000);
    return WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0 ? 0 : 1;
}
