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
    // Open for reading; whoever received the request owns it.
    int fd = -1;
    std::int64_t size = 0;
    // Stands in for the file's name where its extension helps to tell formats
    // apart: "file.mkv". The reader is never told where the file is.
    std::string nameHint;
};

// One end of the socket between the viewer and its reader process. The
// viewer sends a request, the reader answers it with a record, one at a
// time. On the socket each message is a 32-bit length and its bytes; a
// request carries its file as a descriptor (SCM_RIGHTS) on its first byte.
// Writes never raise SIGPIPE: a peer that has gone shows as a failed call.
class ReaderChannel
{
public:
    enum class Received
    {
        Message,
        // The peer closed its end or sent something that is no message.
        Ended,
        TimedOut
    };

    // Takes ownership of socket, one end of an AF_UNIX stream socket pair.
    explicit ReaderChannel(int socket);
    ~ReaderChannel();

    ReaderChannel(const ReaderChannel&) = delete;
    ReaderChannel& operator=(const ReaderChannel&) = delete;

    int descriptor() const { return socket; }

    // The viewer's side. fd stays the caller's.
    bool sendRequest(int fd, std::int64_t size, const std::string& nameHint);
    // Waits no longer than deadline for the answer.
    Received receiveRecord(ReaderRecord& record, std::chrono::steady_clock::time_point deadline);

    // The reader's side. receiveRequest waits for as long as it takes and is
    // false once the viewer has closed its end.
    bool receiveRequest(ReaderRequest& request);
    bool sendRecord(const ReaderRecord& record);

private:
    bool sendMessage(const std::string& body, int fd);
    Received receiveMessage(std::string& body, int* fd, std::uint32_t maxSize,
                            std::chrono::steady_clock::time_point deadline);
    Received receiveBytes(char* buffer, std::size_t size, int* fd,
                          std::chrono::steady_clock::time_point deadline);

    int socket;
};
