// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerhostchannel.h"

#include "polltimeout.h"
#include "socketmessage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Zentiq {

namespace {

using Clock = std::chrono::steady_clock;

// Exchanges asks and events between the viewer and the reader host over a stream socket, with
// descriptors attached to the bytes they belong to. An ask message is one byte per reader with two
// descriptors each, and both sides rely on that ratio. An event is 12 bytes: kind, pid and status,
// four each in host byte order. Since an event may arrive in pieces, receiveEvent gathers it in
// pending, pendingSize and pendingFd, which outlive a timeout so that the next call resumes where
// it stopped.
constexpr std::size_t EventSize = 12;
constexpr std::size_t MaxDescriptors = 2 * ReaderHostChannel::MaxAsks;

// Sent in one piece: a stream socket takes a short one only when its peer has
// gone.
bool sentWhole(int socket, const void* bytes, std::size_t size, const int* fds, std::size_t count)
{
    return SocketMessage::send(socket, bytes, size, fds, count, MSG_NOSIGNAL) ==
           static_cast<ssize_t>(size);
}

} // namespace

ReaderHostChannel::ReaderHostChannel(int socket) : socket(socket)
{}

ReaderHostChannel::~ReaderHostChannel()
{
    // An event received in part may already have brought its descriptor, which no caller owns yet.
    if (pendingFd >= 0)
        ::close(pendingFd);
    if (socket >= 0)
        ::close(socket);
}

bool ReaderHostChannel::askForReaders(const int* readerSockets, const int* readerDiagnostics,
                                      std::size_t count)
{
    // Descriptors need at least one byte to travel with, and the arrays below hold MaxAsks asks.
    if (count == 0 || count > MaxAsks)
        return false;
    char bytes[MaxAsks];
    std::memset(bytes, 'R', count);
    // Each ask's two descriptors side by side.
    int fds[MaxDescriptors];
    // Two asks go out as socket 0, pipe 0, socket 1, pipe 1, the order receiveAsks undoes.
    for (std::size_t i = 0; i < count; ++i) {
        fds[2 * i] = readerSockets[i];
        fds[2 * i + 1] = readerDiagnostics[i];
    }
    return sentWhole(socket, bytes, count, fds, 2 * count);
}

ReaderHostChannel::Received ReaderHostChannel::receiveEvent(Event& event, Deadline deadline)
{
    // The event is often there already: poll() only once a read finds none.
    bool wait = false;
    while (pendingSize < EventSize) {
        if (wait) {
            const Readiness ready = waitFor(socket, POLLIN, deadline);
            if (ready == Readiness::Failed)
                return Received::Ended;
            if (ready == Readiness::TimedOut)
                return Received::TimedOut;
        }
        wait = true;
        // One descriptor, on a start's first byte, is all that may come: the
        // kind is looked at first, so that no other is ever installed here.
        bool room = false;
        // Only the start of an event is peeked at; later pieces begin in the middle, where their
        // bytes are no kind.
        if (pendingSize == 0 && pendingFd < 0) {
            std::uint32_t kind = 0;
            ssize_t seen = -1;
            do
                seen = ::recv(socket, &kind, sizeof kind, MSG_PEEK | MSG_DONTWAIT);
            while (seen < 0 && errno == EINTR);
            if (seen < 0 && errno == EAGAIN)
                continue;
            // Fewer than four bytes, or an end of stream, leaves no room for a descriptor; the
            // receive below then deals with what is there.
            room = seen == static_cast<ssize_t>(sizeof kind) && kind == Event::Started;
        }
        int fd = -1;
        // Asking only for the bytes still missing keeps the next event in the socket.
        const SocketMessage::Received got =
            SocketMessage::receive(socket, pending + pendingSize, EventSize - pendingSize, &fd,
                                   room ? 1 : 0, MSG_DONTWAIT);
        if (got.size < 0 && errno == EAGAIN)
            continue;
        if (got.truncated) {
            if (fd >= 0)
                ::close(fd);
            return Received::Refused;
        }
        if (got.size <= 0)
            return Received::Ended;
        if (got.descriptors == 1)
            pendingFd = fd;
        pendingSize += static_cast<std::size_t>(got.size);
    }
    // The gathered state is cleared before the checks, so a refused event is not seen again by the
    // next call.
    pendingSize = 0;
    std::uint32_t kind = 0;
    std::int32_t pid = 0;
    std::int32_t status = 0;
    std::memcpy(&kind, pending, 4);
    std::memcpy(&pid, pending + 4, 4);
    std::memcpy(&status, pending + 8, 4);
    const int fd = pendingFd;
    pendingFd = -1;
    // A start must bring its descriptor and an end must not, so event.process is valid exactly for
    // Started.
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

bool ReaderHostChannel::receiveAsks(int (&readerSockets)[MaxAsks],
                                    int (&readerDiagnostics)[MaxAsks], std::size_t& count)
{
    // One message of asks is read whole: a stream socket's read ends
    // after the bytes that carried descriptors.
    char bytes[MaxAsks] = {};
    int fds[MaxDescriptors] = {};
    const SocketMessage::Received got =
        SocketMessage::receive(socket, bytes, MaxAsks, fds, MaxDescriptors, 0);
    if (got.size <= 0 && got.descriptors == 0)
        return false;
    const std::size_t asks = got.size > 0 ? static_cast<std::size_t>(got.size) : 0;
    // This is also true of no bytes at all, so asks == 0 is tested separately below.
    const bool whole = std::all_of(bytes, bytes + asks, [](char byte) { return byte == 'R'; });
    // Three asks must come with exactly six descriptors. Otherwise the pairing is unknown, so all
    // that arrived are closed and the outputs stay untouched.
    if (!whole || got.descriptors != 2 * asks || got.truncated || asks == 0) {
        for (std::size_t i = 0; i < got.descriptors; ++i)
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

bool ReaderHostChannel::sendStarted(pid_t pid, int process)
{
    return sendEvent(Event::Started, pid, 0, process);
}

bool ReaderHostChannel::sendEnded(pid_t pid, int status)
{
    return sendEvent(Event::Ended, pid, status, -1);
}

bool ReaderHostChannel::sendEvent(std::uint32_t kind, pid_t pid, int status, int fd)
{
    unsigned char bytes[EventSize];
    const std::int32_t pid32 = pid;
    const std::int32_t status32 = status;
    std::memcpy(bytes, &kind, 4);
    std::memcpy(bytes + 4, &pid32, 4);
    std::memcpy(bytes + 8, &status32, 4);
    // An ended event passes -1 with a count of 0, so no descriptor is attached. One that is sent
    // stays open on this side.
    return sentWhole(socket, bytes, EventSize, &fd, fd >= 0 ? 1 : 0);
}

} // namespace Zentiq
