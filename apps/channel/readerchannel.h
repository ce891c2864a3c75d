// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "readerrecord.h"

#include <chrono>
#include <cstdint>
#include <string>

// A file the viewer opened for its reader to describe.
struct ReaderRequest
{
    // Whatever the viewer chose; the answer carries it back.
    std::uint64_t id = 0;
    // Open for reading; whoever received the request owns it.
    int fd = -1;
    std::int64_t size = 0;
    // Stands in for the file's name where its extension helps to tell formats
    // apart: "file.mkv". The reader is never told where the file is.
    std::string nameHint;
};

// One end of the socket between the viewer and one reader process. The
// viewer sends one request, the reader answers it with a record. On the
// socket each message is a 32-bit length and its bytes; a request carries its
// file as a descriptor (SCM_RIGHTS) on its first byte. Writes never raise
// SIGPIPE: a peer that has gone shows as a failed call.
//
// The viewer's side never waits past the deadline it is given, in either
// direction: a reader that reads nothing, or sends without end, cannot hold
// it. A message longer than its kind may be is refused on its length, before
// anything of it is read.
class ReaderChannel
{
public:
    enum class Received
    {
        Message,
        // The peer closed its end.
        Ended,
        // What came is no message of its kind: longer than it may be, not a
        // record, or carrying descriptors where none fit.
        Refused,
        TimedOut
    };

    using Deadline = std::chrono::steady_clock::time_point;

    // Takes ownership of socket, one end of an AF_UNIX stream socket pair.
    explicit ReaderChannel(int socket);
    ~ReaderChannel();

    ReaderChannel(const ReaderChannel&) = delete;
    ReaderChannel& operator=(const ReaderChannel&) = delete;

    int descriptor() const { return socket; }

    // The viewer's side. fd stays the caller's. False when the request could
    // not be sent whole before deadline.
    bool sendRequest(std::uint64_t id, int fd, std::int64_t size, const std::string& nameHint,
                     Deadline deadline);
    // A request as it goes on the socket, for whoever opens the file to send
    // (with the file on its first byte) on the viewer's end: the file's size
    // is left zero, for the opener to write at sizeAt.
    struct RequestMessage
    {
        std::string bytes;
        std::size_t sizeAt = 0;
    };
    static RequestMessage requestMessage(std::uint64_t id, const std::string& nameHint);
    // Waits no longer than deadline for the answer.
    Received receiveRecord(ReaderRecord& record, Deadline deadline);
    // True when the peer has closed its end and nothing it sent is left
    // unread: what a reader that has answered and ended must leave.
    bool isDrained() const;

    // The reader's side. receiveRequest waits for as long as it takes and is
    // false once the viewer has closed its end.
    bool receiveRequest(ReaderRequest& request);
    bool sendRecord(const ReaderRecord& record);

private:
    bool sendMessage(const std::string& body, int fd, Deadline deadline);
    // bytes as they are, length included.
    bool sendBytes(const std::string& bytes, int fd, Deadline deadline);
    Received receiveMessage(std::string& body, int* fd, std::uint32_t maxSize, Deadline deadline);
    Received receiveBytes(char* buffer, std::size_t size, int* fd, Deadline deadline);

    int socket;
};
