// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <string>
#include <sys/types.h>

namespace Zentiq {

// Starts zentiq-fileinfo-reader, the reader host of a run, with three descriptors
// and nothing else of the caller's: 0 its end of a new socket pair, 1 /dev/null,
// 2 a new pipe whose read end the caller gets; an empty environment, `/`, default
// signals and an empty mask. The readers it forks start from this.
struct SpawnedHost
{
    pid_t pid = -1;
    // The caller's end of the socket pair, close-on-exec.
    int socket = -1;
    // The read end of the host's stderr, O_NONBLOCK and close-on-exec; the
    // caller's. A host that fills it blocks, so it is read once the host ends.
    int stderrPipe = -1;
};

// One of the programs that belong to zentiq-fileinfo: next to the running
// program in a build tree, where the installation puts helper programs
// otherwise, found from the running program's own place so that an installed
// tree can be moved.
std::string helperPath(const char* name);
// A file of zentiq-fileinfo's found as helperPath finds a program: beside the
// running program when there is one there for accessMode, else installedFromBindir
// (relative to the running program's folder) and name.
std::string installedFilePath(const char* name, const char* installedFromBindir, int accessMode);

// False, with errno set, when it could not be started.
bool spawnReaderHost(const std::string& program, SpawnedHost& host);

} // namespace Zentiq
