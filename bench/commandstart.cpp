// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "commandstart.h"

#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>

// Starts a command through posix_spawnp and reads the clock its run is timed against; waiting for
// the process and reaping it are left to the caller.
extern char** environ;

namespace ZentiqBench {

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The LL factor makes the product at least 64 bits wide: 3 s and 5 ns give 3000000005, too
    // much for 32 bits.
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

StartedCommand startCommand(char* const argv[], bool ownGroup)
{
    // Set before the spawn, so that even a helper orphaned at once is inherited; it stays set
    // after the return.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means the child's own pid, so kill(-pid) reaches the whole group.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    StartedCommand started;
    // Read after the setup, which therefore stays out of the measured time.
    started.startNs = monotonicNs();
    started.error = posix_spawnp(&started.pid, argv[0], &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

} // namespace ZentiqBench
