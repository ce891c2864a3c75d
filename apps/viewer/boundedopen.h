// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/mediafile/mediafile.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <sys/types.h>
#include <vector>

// openMediaFile under a deadline: a file that has not been opened by then
// fails with Zentiq::MediaProbe::Reason::TooLong, so a file system that never
// answers (a hung network share or FUSE server) costs that file, not the run.
//
// Files are opened by a child process of the viewer's, kept from file to file
// and handed each name over a socket. A thread of the viewer's own blocked in
// such a file system would keep the whole viewer from ending, since a process
// ends only once all its threads have, and one waiting for an answer the
// kernel has already passed on cannot be killed. The child holds none of the
// viewer's pipes or sockets; one that overruns is killed, ends when the kernel
// lets it go, and the next file gets a new one.
//
// The open file never comes to the viewer: every close of a descriptor asks
// the file system (FUSE's flush), which may never answer either. The child
// sends it, with its request, straight to the file's reader, then closes its
// own copy and only then says that it has: a close that never returns costs
// that file.
//
// Names are handed over as they come and the answers taken in the same
// order, so that the child opens one while the viewer does something else.
// For the viewer's main thread only.
class BoundedOpener
{
public:
    struct Opened
    {
        // Opened, and sent to the reader's channel if one was given.
        bool opened = false;
        // Otherwise why not, as a person is told (Reason::TooLong when no
        // answer came in time, which leaves unknown whether the file went).
        std::string error;
    };

    BoundedOpener() = default;
    ~BoundedOpener();

    BoundedOpener(const BoundedOpener&) = delete;
    BoundedOpener& operator=(const BoundedOpener&) = delete;

    // Hands path over behind the names before it, without waiting. Once it
    // is open, request (ReaderChannel::requestMessage, the size written in)
    // goes with the file on channel, the viewer's end of the reader's
    // socket, which stays the caller's and open until take() has answered
    // for it; -1 for none, when the file is only opened and closed.
    void begin(const std::string& path, const std::string& request, std::size_t sizeAt,
               int channel);
    // Whether the oldest name begun and not yet taken has been answered for
    // already, so that take() would not wait.
    bool ready();
    // The oldest name begun and not yet taken, waiting for its answer no
    // longer than deadline. Without an answer by then it fails with
    // Reason::TooLong; the child is given up on, and the names behind it go
    // to a new one, which starts on them afresh.
    Opened take(std::chrono::steady_clock::time_point deadline);
    // How many children have been given up on so far.
    std::size_t givenUp() const { return abandonedCount; }

private:
    struct Name
    {
        std::string path;
        std::string request;
        std::size_t sizeAt = 0;
        int channel = -1;
        // Refused before any child sees it: no name the kernel would look up.
        int refusedWith = 0;
        bool sent = false;
    };

    bool start();
    void abandon();
    // Every name not yet sent goes to the child, as far as it takes them
    // without waiting; false when the child has gone.
    bool sendWaiting();

    std::deque<Name> names;
    pid_t pid = -1;
    int socket = -1;
    // Children given up on, reaped once they have ended.
    std::vector<pid_t> abandoned;
    std::size_t abandonedCount = 0;
};
