// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstddef>
#include <sys/types.h>
#include <sys/uio.h>

// One message on an AF_UNIX socket and the descriptors it carries (SCM_RIGHTS),
// in one call each way. Both only copy bytes and close, so a child forked from a
// process with threads may use them.
namespace Zentiq::SocketMessage {

// Descriptors one message carries at most.
inline constexpr std::size_t MaxDescriptors = 16;

struct Received
{
    // As recvmsg returns it: bytes read, 0 at the peer's end, -1 with errno set.
    ssize_t size = -1;
    // Descriptors installed into the caller's room.
    std::size_t descriptors = 0;
    // More came than there was room for (MSG_TRUNC, MSG_CTRUNC); descriptors
    // beyond the room were never installed.
    bool truncated = false;
};

// parts with fds (fdCount may be 0), retried on EINTR; as sendmsg returns.
ssize_t send(int socket, const iovec* parts, std::size_t partCount, const int* fds,
             std::size_t fdCount, int flags) noexcept;
inline ssize_t send(int socket, const void* bytes, std::size_t size, const int* fds,
                    std::size_t fdCount, int flags) noexcept
{
    const iovec part = {const_cast<void*>(bytes), size};
    return send(socket, &part, 1, fds, fdCount, flags);
}

// Up to size bytes into buffer and up to room descriptors (close-on-exec) into
// fds, retried on EINTR. With room 0 no descriptor is ever installed.
Received receive(int socket, void* buffer, std::size_t size, int* fds, std::size_t room,
                 int flags) noexcept;

} // namespace Zentiq::SocketMessage
