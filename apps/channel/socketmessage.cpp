// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "socketmessage.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace Zentiq::SocketMessage {

namespace {

// Sends and receives single messages with descriptors attached as SCM_RIGHTS control data. Both
// directions use the caller's buffers and a control buffer on the stack, sized here for
// MaxDescriptors, so neither allocates nor keeps state between calls. Descriptors that receive
// stores belong to the caller; any beyond its room are closed.
constexpr std::size_t ControlSpace = CMSG_SPACE(MaxDescriptors * sizeof(int));

} // namespace

ssize_t send(int socket, const iovec* parts, std::size_t partCount, const int* fds,
             std::size_t fdCount, int flags) noexcept
{
    // The copy into control below relies on this bound.
    if (fdCount > MaxDescriptors) {
        errno = EINVAL;
        return -1;
    }
    msghdr message = {};
    message.msg_iov = const_cast<iovec*>(parts);
    message.msg_iovlen = partCount;
    alignas(cmsghdr) char control[ControlSpace] = {};
    if (fdCount > 0) {
        message.msg_control = control;
        // The buffer length counts the padding after the data, while cmsg_len below does not: for
        // one descriptor on 64-bit Linux, 24 against 20 bytes.
        message.msg_controllen = CMSG_SPACE(fdCount * sizeof(int));
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(fdCount * sizeof(int));
        std::memcpy(CMSG_DATA(header), fds, fdCount * sizeof(int));
    }
    ssize_t sent = -1;
    do
        sent = ::sendmsg(socket, &message, flags);
    while (sent < 0 && errno == EINTR);
    return sent;
}

Received receive(int socket, void* buffer, std::size_t size, int* fds, std::size_t room,
                 int flags) noexcept
{
    iovec part = {buffer, size};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[ControlSpace] = {};
    room = room < MaxDescriptors ? room : MaxDescriptors;
    if (room > 0) {
        message.msg_control = control;
        // On 64-bit Linux room 1 gives 24 bytes, 16 of them header, which leaves space for two
        // descriptors. The loop below therefore counts against room itself.
        message.msg_controllen = CMSG_SPACE(room * sizeof(int));
    }
    Received received;
    // Close-on-exec is set as the descriptors arrive, so another thread's fork and exec cannot
    // inherit them in between.
    do
        received.size = ::recvmsg(socket, &message, flags | MSG_CMSG_CLOEXEC);
    while (received.size < 0 && errno == EINTR);
    if (received.size < 0)
        return received;
    received.truncated = (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0;
    if (room == 0)
        return received;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
            continue;
        // The number sent is not stored, so it comes from the length: (20 - 16) / 4 is one
        // descriptor.
        const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(header) + i * sizeof(int), sizeof fd);
            // The control space's padding can hold one more than asked for.
            if (received.descriptors < room) {
                fds[received.descriptors++] = fd;
            } else {
                ::close(fd);
                received.truncated = true;
            }
        }
    }
    return received;
}

} // namespace Zentiq::SocketMessage
