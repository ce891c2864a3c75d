// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <sys/types.h>

namespace Zentiq {

// The socket between the viewer and the reader host: asks ('R' per reader, its
// socket end and stderr pipe end as SCM_RIGHTS) one way, 12-byte events (a reader
// started, with its pidfd; a reader ended, with its wait status) the other.
class ReaderHostChannel
{
public:
    struct Event
    {
        enum Kind : std::uint32_t
        {
            Started = 1,
            Ended = 2,
        };
        std::uint32_t kind = 0;
        pid_t pid = -1;
        // The wait status, for Ended.
        int status = 0;
        // For Started: the reader as a descriptor, close-on-exec; the
        // receiver owns it.
        int process = -1;
    };

    enum class Received
    {
        Event,
        // The peer closed its end.
        Ended,
        // Not an event of the channel: an unknown kind, a pid that cannot be
        // one, descriptors where none fit or none where one must.
        Refused,
        TimedOut
    };

    using Deadline = std::chrono::steady_clock::time_point;

    // Takes ownership of socket, one end of an AF_UNIX stream socket pair.
    explicit ReaderHostChannel(int socket);
    ~ReaderHostChannel();

    ReaderHostChannel(const ReaderHostChannel&) = delete;
    ReaderHostChannel& operator=(const ReaderHostChannel&) = delete;

    int descriptor() const { return socket; }

    // Readers asked for in one message at most.
    static constexpr std::size_t MaxAsks = 8;

    // The viewer's side: a reader for each socket end and stderr pipe end
    // given (count of each, at most MaxAsks), all staying the caller's.
    bool askForReaders(const int* readerSockets, const int* readerDiagnostics, std::size_t count);
    Received receiveEvent(Event& event, Deadline deadline);

    // The host's side. receiveAsks waits for as long as it takes; false once
    // the viewer has closed its end or sent anything but asks. Each ask is
    // a reader's socket end and pipe end, the caller's from here.
    bool receiveAsks(int (&readerSockets)[MaxAsks], int (&readerDiagnostics)[MaxAsks],
                     std::size_t& count);
    bool sendStarted(pid_t pid, int process);
    bool sendEnded(pid_t pid, int status);

private:
    bool sendEvent(std::uint32_t kind, pid_t pid, int status, int fd);

    int socket;
    // The bytes of an event received in part.
    unsigned char pending[12] = {};
    std::size_t pendingSize = 0;
    int pendingFd = -1;
};

} // namespace Zentiq
