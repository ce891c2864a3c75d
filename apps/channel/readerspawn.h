// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <string>
#include <sys/types.h>

// Starting zentiq-fileinfo-reader: a child process whose standard input is
// its end of a new socket pair (ReaderChannel speaks over it), standard output
// /dev/null and standard error a pipe whose other end the caller reads. It starts with default
// signal handling and nothing else of the caller's open: every other descriptor of the caller is
// close-on-exec.
struct SpawnedReader
{
    pid_t pid = -1;
    // The caller's end of the socket pair.
    int socket = -1;
    // Read end of the pipe that is the reader's stderr, O_NONBLOCK | O_CLOEXEC;
    // the caller owns it.
    int diagnostics = -1;
};

// One of the programs that belong to zentiq-fileinfo: next to the running
// program in a build tree, where the installation puts helper programs
// otherwise, found from the running program's own place so that an installed
// tree can be moved.
std::string helperPath(const char* name);

// False, with errno set, when it could not be started.
bool spawnReader(const std::string& program, SpawnedReader& reader);
