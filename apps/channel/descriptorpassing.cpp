// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "descriptorpassing.h"

#include <cstring>
#include <unistd.h>

// Packs descriptors into a message's SCM_RIGHTS control data for sending, and after a receive
// walks that data to take them out again, closing those that do not fit.
void attachDescriptors(msghdr& message, char* control, const int* fds, std::size_t count) noexcept
{
    message.msg_control = control;
    message.msg_controllen = descriptorSpace(count);
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(count * sizeof(int));
    std::memcpy(CMSG_DATA(header), fds, count * sizeof(int));
}

std::size_t takeDescriptors(msghdr& message, int* kept, std::size_t room) noexcept
{
    std::size_t count = 0;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
            continue;
        // The header's length counts the header itself: with CMSG_LEN(0) taken off, 8 bytes of
        // data are two 4-byte descriptors.
        const std::size_t fds = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < fds; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(header) + i * sizeof(int), sizeof fd);
            if (count < room)
                kept[count] = fd;
            else
                ::close(fd);
            // Counts the closed ones too, so the result can exceed room; callers must bound any
            // loop over kept.
            ++count;
        }
    }
    return count;
}
