// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerchannel.h"

#include "polltimeout.h"
#include "socketmessage.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Zentiq {

namespace {

using Clock = std::chrono::steady_clock;

// Frames messages on a stream socket as a 32-bit length followed by that many bytes, and moves a
// request with its file one way and a record the other. Both directions of the viewer's traffic
// loop over partial transfers under one absolute deadline, while the reader's side simply blocks.
// Receiving is layered: receiveBytes fills an exact count, receiveMessage reads the length and
// then the body, and receiveRequest and receiveRecord interpret it. A descriptor is accepted only
// along with the length field, and is closed again if the message fails. Numbers travel in host
// byte order, since both ends are on one machine.
constexpr std::size_t LengthSize = sizeof(std::uint32_t);
constexpr std::size_t RequestHeadSize = sizeof(std::uint64_t) + sizeof(std::int64_t);

// The request as it goes on the socket, into out of MaxRequestSize bytes; its
// size. Async-signal-safe.
std::size_t encodeRequest(char* out, std::uint64_t id, std::int64_t size, const char* hint,
                          std::size_t hintSize) noexcept
{
    // Callers size out as MaxRequestSize, 279 bytes, which holds only if the hint is cut to 259
    // here.
    if (hintSize > ReaderChannel::MaxHintSize)
        hintSize = ReaderChannel::MaxHintSize;
    // The length leaves out its own four bytes: for "file.mkv" it is 16 + 8 = 24, and 28 bytes go
    // out.
    const auto length = static_cast<std::uint32_t>(RequestHeadSize + hintSize);
    std::memcpy(out, &length, LengthSize);
    std::memcpy(out + LengthSize, &id, sizeof id);
    std::memcpy(out + LengthSize + sizeof id, &size, sizeof size);
    std::memcpy(out + LengthSize + RequestHeadSize, hint, hintSize);
    return LengthSize + length;
}

void closeReceived(int* fd)
{
    if (fd != nullptr && *fd >= 0) {
        ::close(*fd);
        *fd = -1;
    }
}

} // namespace

ReaderChannel::ReaderChannel(int socket) : socket(socket)
{}

ReaderChannel::~ReaderChannel()
{
    if (socket >= 0)
        ::close(socket);
}

std::string ReaderChannel::nameHintOf(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/readme" gives no hint, while
    // "a.b/film.mkv" gives "file.mkv".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    // The 255 bytes include the dot, so the result never exceeds MaxHintSize.
    return "file" + name.substr(dot, MaxExtensionSize);
}

bool ReaderChannel::sendRequestAtOnce(int socket, std::uint64_t id, int fd, std::int64_t size,
                                      const char* hint, std::size_t hintSize) noexcept
{
    char bytes[MaxRequestSize];
    const std::size_t length = encodeRequest(bytes, id, size, hint, hintSize);
    // There is no retry, so a partial send counts as failure even though some bytes, and the file
    // with them, may have gone.
    return SocketMessage::send(socket, bytes, length, &fd, 1, MSG_NOSIGNAL | MSG_DONTWAIT) ==
           static_cast<ssize_t>(length);
}

bool ReaderChannel::sendBytes(const char* at, std::size_t left, int fd, Clock::time_point deadline)
{
    const int flags = MSG_NOSIGNAL | MSG_DONTWAIT;
    while (left > 0) {
        const ssize_t count = SocketMessage::send(socket, at, left, &fd, fd >= 0 ? 1 : 0, flags);
        // Nothing was sent in this case, so fd is kept and goes with the next attempt.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitFor(socket, POLLOUT, deadline) != Readiness::Ready)
                return false;
            continue;
        }
        if (count <= 0)
            return false;
        // The descriptor went with the bytes just taken; leaving it set would send another copy
        // with each further piece.
        fd = -1;
        at += count;
        left -= static_cast<std::size_t>(count);
    }
    return true;
}

ReaderChannel::Received ReaderChannel::receiveBytes(char* buffer, std::size_t size, int* fd,
                                                    Clock::time_point deadline)
{
    while (size > 0) {
        // Without a deadline poll() is skipped and the receive itself blocks.
        if (deadline != Clock::time_point::max()) {
            // An answer already there is taken even when its time is up: the
            // reader kept its time.
            const Readiness ready = waitFor(socket, POLLIN, deadline);
            if (ready == Readiness::Failed)
                return Received::Ended;
            if (ready == Readiness::TimedOut)
                return Received::TimedOut;
        }
        // Room for a descriptor only where one is expected, so no other is
        // ever installed here.
        const int flags = deadline == Clock::time_point::max() ? 0 : MSG_DONTWAIT;
        const bool wanted = fd != nullptr && *fd < 0;
        const SocketMessage::Received got =
            SocketMessage::receive(socket, buffer, size, fd, wanted ? 1 : 0, flags);
        // Readiness can prove false by the time of the read; the loop then polls again against the
        // same deadline.
        if (got.size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // Bytes missing but a descriptor present is not an end of stream; it falls through to
        // Refused.
        if (got.size <= 0 && got.descriptors == 0 && !got.truncated)
            return Received::Ended;
        if (got.truncated || got.size <= 0)
            return Received::Refused;
        buffer += got.size;
        size -= static_cast<std::size_t>(got.size);
    }
    return Received::Message;
}

ReaderChannel::Received ReaderChannel::receiveMessage(std::string& body, int* fd,
                                                      std::size_t maxSize,
                                                      Clock::time_point deadline)
{
    std::uint32_t size = 0;
    Received state = receiveBytes(reinterpret_cast<char*>(&size), sizeof size, fd, deadline);
    // The length is checked before the body is allocated, so the peer cannot make this side
    // reserve more than maxSize.
    if (state == Received::Message && size > maxSize)
        state = Received::Refused;
    if (state == Received::Message) {
        body.assign(size, '\0');
        // No descriptor is wanted past the length field. An empty body succeeds at once without
        // touching the socket.
        state = receiveBytes(body.data(), body.size(), nullptr, deadline);
    }
    // The file may have arrived before the body failed, so it is closed here and callers get an
    // open fd only with Message.
    if (state != Received::Message)
        closeReceived(fd);
    return state;
}

bool ReaderChannel::sendRequest(std::uint64_t id, int fd, std::int64_t size,
                                const std::string& name, Clock::time_point deadline)
{
    const std::string hint = nameHintOf(name);
    char bytes[MaxRequestSize];
    const std::size_t length = encodeRequest(bytes, id, size, hint.data(), hint.size());
    return sendBytes(bytes, length, fd, deadline);
}

bool ReaderChannel::isDrained() const
{
    char byte = 0;
    ssize_t count = -1;
    do {
        // Peeking leaves any byte in place. Only 0 means drained: 1 is unread data, and -1 with
        // EAGAIN is a peer that is still open.
        count = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    } while (count < 0 && errno == EINTR);
    return count == 0;
}

bool ReaderChannel::receiveRequest(ReaderRequest& request)
{
    request = ReaderRequest();
    std::string body;
    int fd = -1;
    // The limit is for the body alone: 279 - 4 = 275 bytes, an id, a size and the longest hint.
    if (receiveMessage(body, &fd, MaxRequestSize - LengthSize, Clock::time_point::max()) !=
        Received::Message)
        return false;
    // A request without its file, or too short for an id and a size, is none.
    if (fd < 0 || body.size() < RequestHeadSize) {
        closeReceived(&fd);
        return false;
    }
    request.fd = fd;
    std::memcpy(&request.id, body.data(), sizeof request.id);
    std::memcpy(&request.size, body.data() + sizeof request.id, sizeof request.size);
    // A body of exactly 16 bytes passes the check above and leaves the hint empty.
    request.nameHint = body.substr(RequestHeadSize);
    return true;
}

bool ReaderChannel::sendRecord(const ReaderRecord& record)
{
    const std::string body = encodeRecord(record);
    std::string bytes(LengthSize, '\0');
    const auto length = static_cast<std::uint32_t>(body.size());
    std::memcpy(bytes.data(), &length, LengthSize);
    bytes += body;
    // write(), which can carry no descriptor: a reader has none to send.
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    // A blocking write may still take only part of the bytes, so the rest is sent from where it
    // stopped.
    while (left > 0) {
        const ssize_t count = ::write(socket, at, left);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        at += count;
        left -= static_cast<std::size_t>(count);
    }
    return true;
}

ReaderChannel::Received ReaderChannel::receiveRecord(ReaderRecord& record,
                                                     Clock::time_point deadline)
{
    record = ReaderRecord();
    std::string body;
    const Received state = receiveMessage(body, nullptr, ReaderRecordLimits::MaxSize, deadline);
    if (state != Received::Message)
        return state;
    // A message that was framed correctly can still fail to decode, which is reported as Refused.
    return decodeRecord(body, record) ? Received::Message : Received::Refused;
}

} // namespace Zentiq
