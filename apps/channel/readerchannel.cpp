// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerchannel.h"

#include "descriptorpassing.h"
#include "polltimeout.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A request is an id, a size and a short name.
constexpr std::uint32_t MaxRequestSize = 4096;
// Counts the extension with its dot, so a hint is at most 4 + 255 = 259 bytes and a request stays
// far below MaxRequestSize.
constexpr std::size_t MaxHintSize = 255;

// Appends the value's raw bytes, as many as T has, so T decides the width on the socket; the
// receiving side copies them back into a variable of the same type.
template <typename T>
void put(std::string& out, T value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// Only the extension of a name helps a demuxer; nothing else of where the
// file is goes to the reader.
std::string hintOf(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a directory: "/my.files/clip" has no extension and
    // gives an empty hint, while "/my.files/clip.mkv" gives "file.mkv".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return "file" + name.substr(dot, MaxHintSize);
}

// Setting -1 after the close makes a second call harmless, and a null or still empty slot is left
// alone.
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

// Puts the length and the body in one buffer, so that a descriptor goes with the first byte of the
// length, where receiveMessage looks for it.
bool ReaderChannel::sendMessage(const std::string& body, int fd, Clock::time_point deadline)
{
    std::string bytes;
    put(bytes, static_cast<std::uint32_t>(body.size()));
    bytes += body;
    return sendBytes(bytes, fd, deadline);
}

// Loops because a stream socket may take only part of the bytes. False can come after some of them
// have gone, and the peer then holds an incomplete message.
bool ReaderChannel::sendBytes(const std::string& bytes, int fd, Clock::time_point deadline)
{
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    // With no descriptor to send, the flag starts out true and no control data is attached.
    bool descriptorSent = fd < 0;
    while (left > 0) {
        iovec part = {const_cast<char*>(at), left};
        msghdr message = {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        // Attached on each try until one succeeds: a call that failed with EINTR or EAGAIN sent
        // nothing. Once any byte has gone the descriptor went with it, and attaching it again
        // would send a duplicate.
        if (!descriptorSent)
            attachDescriptors(message, control, &fd, 1);
        // Without a deadline (the reader's side) a full socket is waited on in
        // the call; with one, in poll() below.
        const int flags = MSG_NOSIGNAL | (deadline == Clock::time_point::max() ? 0 : MSG_DONTWAIT);
        const ssize_t count = ::sendmsg(socket, &message, flags);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            deadline != Clock::time_point::max()) {
            pollfd wait = {socket, POLLOUT, 0};
            // The timeout is worked out anew from the fixed deadline on each round, so
            // interruptions and partial writes do not lengthen the total wait.
            const int ready = ::poll(&wait, 1, pollTimeout(deadline));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            continue;
        }
        if (count <= 0)
            return false;
        descriptorSent = true;
        at += count;
        left -= static_cast<std::size_t>(count);
    }
    return true;
}

// Reads exactly size bytes, over as many calls as it takes, asking each time only for what is
// missing, so that the bytes of a following message stay in the socket. A size of 0 is a Message
// at once.
ReaderChannel::Received ReaderChannel::receiveBytes(char* buffer, std::size_t size, int* fd,
                                                    Clock::time_point deadline)
{
    while (size > 0) {
        if (deadline != Clock::time_point::max()) {
            // An answer that is already there is taken even when its time is
            // up: the time was the reader's, and it kept it.
            pollfd wait = {socket, POLLIN, 0};
            const int ready = ::poll(&wait, 1, pollTimeout(deadline));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                return Received::Ended;
            if (ready == 0)
                return Received::TimedOut;
        }
        iovec part = {buffer, size};
        msghdr message = {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        // With a deadline, poll() above did the waiting.
        const int flags =
            MSG_CMSG_CLOEXEC | (deadline == Clock::time_point::max() ? 0 : MSG_DONTWAIT);
        const ssize_t count = ::recvmsg(socket, &message, flags);
        // With a deadline, EAGAIN after a successful poll() leads back to poll(), which keeps the
        // time limit.
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // 0 is the peer's end of stream; it is Ended even when part of the message has come.
        if (count <= 0)
            return Received::Ended;
        // One descriptor per message, where one is expected; any other is
        // not kept open.
        const bool wanted = fd != nullptr && *fd < 0;
        int received = -1;
        if (takeDescriptors(message, &received, wanted ? 1 : 0) > 0 && wanted)
            *fd = received;
        // The kernel dropped descriptors that did not fit in control. *fd may already be set by
        // now; receiveMessage closes it for every state but Message.
        if ((message.msg_flags & MSG_CTRUNC) != 0)
            return Received::Refused;
        buffer += count;
        size -= static_cast<std::size_t>(count);
    }
    return Received::Message;
}

// Reads the 32-bit length, with which a descriptor may come, and then the body. The caller owns
// *fd only when the result is Message, and should pass it in as -1, since a slot already filled
// takes no descriptor.
ReaderChannel::Received ReaderChannel::receiveMessage(std::string& body, int* fd,
                                                      std::uint32_t maxSize,
                                                      Clock::time_point deadline)
{
    std::uint32_t size = 0;
    Received state = receiveBytes(reinterpret_cast<char*>(&size), sizeof size, fd, deadline);
    // Checked before body is sized, so a huge length costs no memory.
    if (state == Received::Message && size > maxSize)
        state = Received::Refused;
    if (state == Received::Message) {
        body.assign(size, '\0');
        // The descriptor belongs to the length's first byte, so none is accepted with the body.
        state = receiveBytes(body.data(), body.size(), nullptr, deadline);
    }
    if (state != Received::Message)
        closeReceived(fd);
    return state;
}

// Layout: 4 bytes of length, 8 of id, 8 of size, then the hint. For "clip.mkv" the hint is
// "file.mkv", so the length says 8 + 8 + 8 = 24 and the whole message is 28 bytes.
ReaderChannel::RequestMessage ReaderChannel::requestMessage(std::uint64_t id,
                                                            const std::string& name)
{
    const std::string hint = hintOf(name);
    RequestMessage message;
    put(message.bytes, static_cast<std::uint32_t>(sizeof id + sizeof(std::int64_t) + hint.size()));
    put(message.bytes, id);
    // Comes to 4 + 8 = 12. It is taken before the zero is appended, so it points at the size's
    // first byte.
    message.sizeAt = message.bytes.size();
    put(message.bytes, std::int64_t(0));
    message.bytes += hint;
    return message;
}

bool ReaderChannel::sendRequest(std::uint64_t id, int fd, std::int64_t size,
                                const std::string& name, Clock::time_point deadline)
{
    RequestMessage message = requestMessage(id, name);
    std::memcpy(message.bytes.data() + message.sizeAt, &size, sizeof size);
    // Goes to sendBytes, not sendMessage, because the message already starts with its length.
    return sendBytes(message.bytes, fd, deadline);
}

// Peeks at one byte without removing it or waiting. 0 is end of stream with nothing unread; 1
// means unread data, and -1 that the peer is still there but silent, or an error. Both of these
// give false.
bool ReaderChannel::isDrained() const
{
    char byte = 0;
    ssize_t count = -1;
    do {
        count = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    } while (count < 0 && errno == EINTR);
    return count == 0;
}

bool ReaderChannel::receiveRequest(ReaderRequest& request)
{
    request = ReaderRequest();
    std::string body;
    int fd = -1;
    // time_point::max() skips poll() and lets recvmsg() block until the viewer sends something or
    // closes.
    if (receiveMessage(body, &fd, MaxRequestSize, Clock::time_point::max()) != Received::Message)
        return false;
    // A request without its file, or too short to hold an id and a size, is
    // none.
    constexpr std::size_t head = sizeof request.id + sizeof request.size;
    if (fd < 0 || body.size() < head) {
        closeReceived(&fd);
        return false;
    }
    // Handed over only after both checks, so that a false return leaves request.fd at -1 and the
    // caller has nothing to close.
    request.fd = fd;
    std::memcpy(&request.id, body.data(), sizeof request.id);
    std::memcpy(&request.size, body.data() + sizeof request.id, sizeof request.size);
    // A body of exactly 16 bytes has no hint, and substr then gives an empty string.
    request.nameHint = body.substr(head);
    return true;
}

// Sends without a deadline, so the call blocks while the viewer's end is full.
bool ReaderChannel::sendRecord(const ReaderRecord& record)
{
    return sendMessage(encodeRecord(record), -1, Clock::time_point::max());
}

ReaderChannel::Received ReaderChannel::receiveRecord(ReaderRecord& record,
                                                     Clock::time_point deadline)
{
    record = ReaderRecord();
    std::string body;
    const Received state = receiveMessage(body, nullptr, ReaderRecordLimits::MaxSize, deadline);
    if (state != Received::Message)
        return state;
    // Bytes that arrived whole but do not decode are Refused; decodeRecord leaves record empty
    // then.
    return decodeRecord(body, record) ? Received::Message : Received::Refused;
}
