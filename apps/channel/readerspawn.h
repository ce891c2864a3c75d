// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <string>
#include <sys/types.h>

// Starting zentiq-fileinfo-reader. The reader starts with three descriptors
// and nothing else of the caller's: 0 is its end of a new socket pair
// (ReaderChannel speaks over it), 1 is /dev/null, and 2 is the write end of a
// new pipe whose read end the caller gets, so that what the reader says never
// reaches the user's terminal or output unread. Every other descriptor is
// closed before the reader's first instruction, whatever the caller holds and
// however it was opened. The reader gets an empty environment, `/` as its
// working directory, default signal handling and an empty signal mask. When
// the caller is root the reader still starts with root's capabilities; it
// drops all of them (bounding and ambient sets included) inside
// Sandbox::enterSandbox, before it reads a byte of any file.
struct SpawnedReader
{
    pid_t pid = -1;
    // The caller's end of the socket pair, close-on-exec.
    int socket = -1;
    // The read end of the pipe that is the reader's stderr, O_NONBLOCK and
    // close-on-exec; the caller owns it. A reader that fills it blocks, so it
    // is read, or closed, once the reader has ended or been killed.
    int diagnostics = -1;
};

// One of the programs that belong to zentiq-fileinfo: next to the running
// program in a build tree, where the installation puts helper programs
// otherwise, found from the running program's own place so that an installed
// tree can be moved.
std::string helperPath(const char* name);

// False, with errno set, when it could not be started.
bool spawnReader(const std::string& program, SpawnedReader& reader);
