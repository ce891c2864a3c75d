// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Zentiq {

// Opens each file in a child process (serveOpenings) under the file's deadline
// and has it send the file straight to its reader, so that a file system that
// never answers costs that file and the open file never comes to the viewer.
// Names go as they come, answers are taken in the same order. One thread at a
// time; its child dies with the thread that started it.
class Opener
{
public:
    struct Opened
    {
        // Opened, and sent to the reader's channel if one was given.
        bool opened = false;
        // Otherwise why not (Reason::TooLong when no answer came in time, which
        // leaves unknown whether the file went).
        std::string error;
        // Its size in bytes, where it was opened or found empty.
        std::optional<std::int64_t> size = std::nullopt;
    };

    Opener() = default;
    ~Opener();

    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;

    // Hands path over behind the names before it, without waiting. Once it is
    // open, the request (requestId, hint) goes with the file on channel, the
    // viewer's end of the reader's socket, which stays the caller's and open
    // until take() has answered for it; -1 for none: the file is only opened.
    void begin(const std::string& path, std::uint64_t requestId, const std::string& hint,
               int channel);
    // Whether the oldest name not yet taken has its answer already.
    bool ready();
    // The oldest name not yet taken, its answer waited for no longer than
    // deadline. Without one by then it fails with Reason::TooLong, and the
    // child is replaced: the names behind it start afresh with a new one.
    Opened take(std::chrono::steady_clock::time_point deadline);
    // How many children have been replaced so far.
    std::size_t replacedCount() const { return replaced; }

private:
    struct Name
    {
        std::string path;
        std::uint64_t requestId = 0;
        std::string hint;
        int channel = -1;
        // Refused before any child sees it: no name the kernel would look up.
        int refusedWith = 0;
        bool sent = false;
    };

    bool start();
    // Kills a child stuck in the kernel (it ends when the kernel lets it go);
    // what it was handed and did not answer goes to the next one.
    void replaceStuckChild();
    // Every name not yet sent goes to the child, as far as it takes them
    // without waiting; false when the child has gone.
    bool sendWaiting();

    std::deque<Name> names;
    pid_t pid = -1;
    int socket = -1;
    // Children replaced, reaped once they have ended.
    std::vector<pid_t> stuckChildren;
    std::size_t replaced = 0;
};

} // namespace Zentiq
