// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerhostchannel.h"

#include "descriptorpassing.h"
#include "polltimeout.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Three 4-byte fields: kind at 0, pid at 4, status at 8. It has to match the size of pending,
// which receiveEvent fills.
constexpr std::size_t EventSize = 12;
// Each ask brings a socket end and a pipe end, so 8 asks need 16 descriptors.
constexpr std::size_t MaxDescriptors = 2 * ReaderHostChannel::MaxAsks;

// message, of size bytes, sent in one piece: a stream socket takes a short
// one only when its peer has gone.
bool sentWhole(int socket, const msghdr& message, std::size_t size)
{
    for (;;) {
        const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // A short count is reported as failure and not resumed, so the descriptors are never sent
        // twice.
        return sent == static_cast<ssize_t>(size);
    }
}

} // namespace

ReaderHostChannel::ReaderHostChannel(int socket) : socket(socket)
{}

ReaderHostChannel::~ReaderHostChannel()
{
    // Set here only when an event's first bytes came with a descriptor and the rest never
    // followed; nobody else has seen it.
    if (pendingFd >= 0)
        ::close(pendingFd);
    if (socket >= 0)
        ::close(socket);
}

bool ReaderHostChannel::askForReaders(const int* readerSockets, const int* readerDiagnostics,
                                      std::size_t count)
{
    // The arrays below are sized for MaxAsks. A count of 0 would leave no byte to carry the
    // descriptors.
    if (count == 0 || count > MaxAsks)
        return false;
    char bytes[MaxAsks];
    // One 'R' for each ask: the number of bytes is how receiveAsks learns the number of asks.
    std::memset(bytes, 'R', count);
    iovec data = {bytes, count};
    alignas(cmsghdr) char control[CMSG_SPACE(MaxDescriptors * sizeof(int))] = {};
    msghdr message = {};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    // Each ask's two descriptors side by side.
    int fds[MaxDescriptors];
    // For two asks the order is socket 0, pipe 0, socket 1, pipe 1; receiveAsks splits it by the
    // same indices.
    for (std::size_t i = 0; i < count; ++i) {
        fds[2 * i] = readerSockets[i];
        fds[2 * i + 1] = readerDiagnostics[i];
    }
    attachDescriptors(message, control, fds, 2 * count);
    return sentWhole(socket, message, count);
}

// Collects one event in pending, which outlives the call: after TimedOut with 5 bytes read, the
// next call asks for the other 7. event is written only when the result is Event.
ReaderHostChannel::Received ReaderHostChannel::receiveEvent(Event& event, Deadline deadline)
{
    // The event is often there already: poll() only once a read finds none.
    bool wait = false;
    while (pendingSize < EventSize) {
        if (wait) {
            pollfd ready = {socket, POLLIN, 0};
            const int count = ::poll(&ready, 1, pollTimeout(deadline));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return Received::Ended;
            if (count == 0)
                return Received::TimedOut;
        }
        wait = true;
        // Asks for no more than the rest of this event, so the bytes of the next one stay in the
        // socket.
        iovec data = {pending + pendingSize, EventSize - pendingSize};
        alignas(cmsghdr) char control[CMSG_SPACE(MaxDescriptors * sizeof(int))] = {};
        msghdr message = {};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = ::recvmsg(socket, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        // Nothing was read; wait is true by now, so the next round polls and the deadline applies.
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return Received::Ended;
        int fds[MaxDescriptors] = {-1, -1};
        // The count includes descriptors closed for lack of room, which is why the loop below
        // stops at MaxDescriptors.
        const std::size_t count = takeDescriptors(message, fds, MaxDescriptors);
        // One descriptor, on an event's first byte, is all that may come.
        const bool fits = count == 0 || (count == 1 && pendingSize == 0 && pendingFd < 0);
        if (!fits || (message.msg_flags & MSG_CTRUNC)) {
            for (std::size_t i = 0; i < std::min(count, MaxDescriptors); ++i)
                ::close(fds[i]);
            return Received::Refused;
        }
        // Kept in the member until all 12 bytes are there, since later calls may have to complete
        // the event.
        if (count == 1)
            pendingFd = fds[0];
        pendingSize += static_cast<std::size_t>(got);
    }
    // Reset before the fields are checked, so that a refused event leaves nothing behind for the
    // next call.
    pendingSize = 0;
    std::uint32_t kind = 0;
    std::int32_t pid = 0;
    std::int32_t status = 0;
    std::memcpy(&kind, pending, 4);
    std::memcpy(&pid, pending + 4, 4);
    std::memcpy(&status, pending + 8, 4);
    // Ownership leaves the member here, so the destructor cannot close a descriptor that was
    // handed out or closed below.
    const int fd = pendingFd;
    pendingFd = -1;
    // Started must bring the reader's descriptor and Ended must not; any other kind makes both
    // false and is refused.
    const bool started = kind == Event::Started && fd >= 0;
    const bool ended = kind == Event::Ended && fd < 0;
    if (pid <= 0 || (!started && !ended)) {
        if (fd >= 0)
            ::close(fd);
        return Received::Refused;
    }
    event = {kind, pid, status, fd};
    return Received::Event;
}

// Fills the first count entries of both arrays, and only on true; on false the descriptors that
// came have been closed and the arrays and count are untouched.
bool ReaderHostChannel::receiveAsks(int (&readerSockets)[MaxAsks],
                                    int (&readerDiagnostics)[MaxAsks], std::size_t& count)
{
    for (;;) {
        // One message of asks is read whole: a stream socket's read ends
        // after the bytes that carried descriptors.
        char bytes[MaxAsks] = {};
        iovec data = {bytes, MaxAsks};
        alignas(cmsghdr) char control[CMSG_SPACE(MaxDescriptors * sizeof(int))] = {};
        msghdr message = {};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        int fds[MaxDescriptors] = {};
        const std::size_t received = takeDescriptors(message, fds, MaxDescriptors);
        // One byte is one ask, so 3 bytes must come with exactly 6 descriptors.
        const std::size_t asks = static_cast<std::size_t>(got);
        const bool whole = std::all_of(bytes, bytes + asks, [](char byte) { return byte == 'R'; });
        // All or nothing: with a descriptor missing or too many, the pairs could no longer be told
        // apart.
        if (!whole || received != 2 * asks || (message.msg_flags & MSG_CTRUNC)) {
            for (std::size_t i = 0; i < std::min(received, MaxDescriptors); ++i)
                ::close(fds[i]);
            return false;
        }
        for (std::size_t i = 0; i < asks; ++i) {
            readerSockets[i] = fds[2 * i];
            readerDiagnostics[i] = fds[2 * i + 1];
        }
        count = asks;
        return true;
    }
}

bool ReaderHostChannel::sendStarted(pid_t pid, int process)
{
    // The status field is sent as 0, as a started reader has none yet.
    return sendEvent(Event::Started, pid, 0, process);
}

bool ReaderHostChannel::sendEnded(pid_t pid, int status)
{
    // -1 sends no descriptor, which receiveEvent requires of an Ended event.
    return sendEvent(Event::Ended, pid, status, -1);
}

// Writes the fields at the offsets receiveEvent reads them from, so a change of layout has to be
// made in both.
bool ReaderHostChannel::sendEvent(std::uint32_t kind, pid_t pid, int status, int fd)
{
    unsigned char bytes[EventSize];
    // Copies of fixed width, so that the 4 bytes taken below are the whole value whatever size
    // pid_t and int have.
    const std::int32_t pid32 = pid;
    const std::int32_t status32 = status;
    std::memcpy(bytes, &kind, 4);
    std::memcpy(bytes + 4, &pid32, 4);
    std::memcpy(bytes + 8, &status32, 4);
    iovec data = {bytes, EventSize};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message = {};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    // Without a descriptor msg_control stays null, and the event goes as plain bytes.
    if (fd >= 0)
        attachDescriptors(message, control, &fd, 1);
    return sentWhole(socket, message, EventSize);
}
