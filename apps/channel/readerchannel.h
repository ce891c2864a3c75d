// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "readerrecord.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Zentiq {

// A file the viewer opened for its reader to describe.
struct ReaderRequest
{
    // Whatever the viewer chose; the answer carries it back.
    std::uint64_t id = 0;
    // Open for reading; whoever received the request owns it.
    int fd = -1;
    std::int64_t size = 0;
    // "file.mkv": the extension alone of the file's name, which helps to tell
    // formats apart. The reader is never told where the file is.
    std::string nameHint;
};

// One end of the socket between the viewer and one reader. The viewer sends one
// request (a 32-bit length, the id, the size, the hint; the file as SCM_RIGHTS on
// its first byte), the reader answers with one record (a length and its bytes),
// which carries no descriptor. The viewer's writes never raise SIGPIPE.
class ReaderChannel
{
public:
    enum class Received
    {
        Message,
        // The peer closed its end.
        Ended,
        // No message of its kind: longer than it may be, not a record, or
        // carrying a descriptor where none may come.
        Refused,
        TimedOut
    };

    using Deadline = std::chrono::steady_clock::time_point;

    static constexpr std::size_t MaxExtensionSize = 255;
    static constexpr std::size_t MaxHintSize = 4 + MaxExtensionSize;
    // A request's length field and its bytes.
    static constexpr std::size_t MaxRequestSize = 4 + 8 + 8 + MaxHintSize;

    // Takes ownership of socket, one end of an AF_UNIX stream socket pair.
    explicit ReaderChannel(int socket);
    ~ReaderChannel();

    ReaderChannel(const ReaderChannel&) = delete;
    ReaderChannel& operator=(const ReaderChannel&) = delete;

    int descriptor() const { return socket; }

    // The viewer's side. fd stays the caller's. False when the request could
    // not be sent whole before deadline.
    bool sendRequest(std::uint64_t id, int fd, std::int64_t size, const std::string& name,
                     Deadline deadline);
    // The hint that goes for a file of this name.
    static std::string nameHintOf(const std::string& name);
    // For the opener's child: the request in one call without waiting, into a
    // socket nobody has written to yet. Async-signal-safe.
    static bool sendRequestAtOnce(int socket, std::uint64_t id, int fd, std::int64_t size,
                                  const char* hint, std::size_t hintSize) noexcept;
    // Waits no longer than deadline for the answer.
    Received receiveRecord(ReaderRecord& record, Deadline deadline);
    // True when the peer has closed its end and nothing it sent is left
    // unread: what a reader that has answered and ended must leave.
    bool isDrained() const;

    // The reader's side. receiveRequest waits for as long as it takes and is
    // false once the viewer has closed its end. sendRecord raises no SIGPIPE
    // only where the caller ignores it.
    bool receiveRequest(ReaderRequest& request);
    bool sendRecord(const ReaderRecord& record);

private:
    // The bytes as they are, fd (when not -1) on the first of them.
    bool sendBytes(const char* bytes, std::size_t size, int fd, Deadline deadline);
    Received receiveMessage(std::string& body, int* fd, std::size_t maxSize, Deadline deadline);
    Received receiveBytes(char* buffer, std::size_t size, int* fd, Deadline deadline);

    int socket;
};

} // namespace Zentiq
