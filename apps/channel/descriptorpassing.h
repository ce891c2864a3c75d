// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstddef>
#include <sys/socket.h>

// Open descriptors sent along with a message on an AF_UNIX socket
// (SCM_RIGHTS). Both calls only copy bytes and close, so a child forked from a
// process with threads may use them as well.

// The room in a message's control data for count descriptors.
constexpr std::size_t descriptorSpace(std::size_t count)
{
    return CMSG_SPACE(count * sizeof(int));
}

// Sends fds with message, in one header written into control, which is
// aligned for cmsghdr and holds descriptorSpace(count) bytes.
void attachDescriptors(msghdr& message, char* control, const int* fds, std::size_t count) noexcept;

// Every descriptor message carried, taken out of it: the first room of them
// into kept, the others closed, so that none stays open unseen. How many
// there were.
std::size_t takeDescriptors(msghdr& message, int* kept, std::size_t room) noexcept;
