// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <sys/types.h>

// The start of a command the bench tools time: its standard descriptors on
// /dev/null, so that no terminal's speed is in the figure, and this process
// the subreaper of everything it starts, so that every process comes back here.
namespace ZentiqBench {

long long monotonicNs();

struct StartedCommand
{
    pid_t pid = -1;
    // monotonicNs() just before the start.
    long long startNs = 0;
    // posix_spawnp's error, 0 when it started.
    int error = 0;
};

// argv as for execvp; ownGroup puts the command at the head of a process group.
StartedCommand startCommand(char* const argv[], bool ownGroup);

} // namespace ZentiqBench
