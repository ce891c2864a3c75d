// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "openerchannel.h"

#include "socketmessage.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace Zentiq::OpenerChannel {

using MediaProbe::MediaFileOpening;

// Carries orders from the viewer to the opener child and replies back, each as one packet whose
// size is checked exactly on arrival. An order is a fixed head, the path and the hint laid end to
// end without terminators, so the head's two sizes alone say where each text lies. The reader's
// socket decides the form: without it the id and hint are sent as zero and empty. Replies are the
// raw bytes of MediaFileOpening, so both ends need the same layout of it.
bool sendOrder(int socket, const std::string& path, std::uint64_t requestId,
               const std::string& hint, int readerChannel)
{
    const bool request = readerChannel >= 0;
    OrderHead head;
    head.requestId = request ? requestId : 0;
    head.pathSize = static_cast<std::uint32_t>(path.size());
    head.hintSize = static_cast<std::uint32_t>(request ? hint.size() : 0);
    if (path.empty() || path.size() > PATH_MAX || head.hintSize > ReaderChannel::MaxHintSize) {
        errno = EINVAL;
        return false;
    }
    const iovec parts[] = {{&head, sizeof head},
                           {const_cast<char*>(path.data()), path.size()},
                           {const_cast<char*>(hint.data()), head.hintSize}};
    return SocketMessage::send(socket, parts, 3, &readerChannel, request ? 1 : 0,
                               MSG_NOSIGNAL | MSG_DONTWAIT) >= 0;
}

Received receiveReply(int socket, MediaFileOpening& opening)
{
    opening = MediaFileOpening();
    const SocketMessage::Received got =
        SocketMessage::receive(socket, &opening, sizeof opening, nullptr, 0, MSG_DONTWAIT);
    if (got.size == 0 && !got.truncated)
        return Received::Ended;
    // A descriptor number from the child would mean nothing in this process, so only -1 passes.
    // The enum came in as raw bytes and is range-checked before anyone switches on it. A failed
    // receive, with size -1, also ends here.
    if (got.size != static_cast<ssize_t>(sizeof opening) || got.truncated || opening.fd != -1 ||
        opening.refusal < MediaFileOpening::Refusal::None ||
        opening.refusal > MediaFileOpening::Refusal::NoProc) {
        opening = MediaFileOpening();
        return Received::Refused;
    }
    return Received::Message;
}

Received receiveOrder(int socket, OrderBuffer& buffer, Order& order)
{
    order = Order();
    int channel = -1;
    const SocketMessage::Received got =
        SocketMessage::receive(socket, buffer.bytes, sizeof buffer.bytes, &channel, 1, 0);
    // A packet with a descriptor but no bytes goes on to the check below, which closes the
    // descriptor.
    if (got.size <= 0 && got.descriptors == 0)
        return Received::Ended;
    OrderHead head;
    const std::size_t size = got.size > 0 ? static_cast<std::size_t>(got.size) : 0;
    if (size >= sizeof head)
        std::memcpy(&head, buffer.bytes, sizeof head);
    // The sizes must add up exactly: with a 16-byte head, a 10-byte path and an 8-byte hint, only
    // 34 bytes pass. A hint without a reader's socket is refused.
    const bool whole = size >= sizeof head && !got.truncated && head.pathSize > 0 &&
                       head.pathSize <= PATH_MAX && head.hintSize <= ReaderChannel::MaxHintSize &&
                       sizeof head + head.pathSize + head.hintSize == size &&
                       (channel >= 0 || head.hintSize == 0);
    if (!whole) {
        if (channel >= 0)
            ::close(channel);
        return Received::Refused;
    }
    // The hint follows the path directly, so the path is copied out to get its NUL. The hint stays
    // in place, unterminated, and lasts only until the buffer is reused.
    std::memcpy(buffer.path, buffer.bytes + sizeof head, head.pathSize);
    buffer.path[head.pathSize] = '\0';
    order.path = buffer.path;
    order.requestId = head.requestId;
    order.hint = buffer.bytes + sizeof head + head.pathSize;
    order.hintSize = head.hintSize;
    order.readerChannel = channel;
    return Received::Message;
}

bool sendReply(int socket, const MediaFileOpening& opening)
{
    return SocketMessage::send(socket, &opening, sizeof opening, nullptr, 0, MSG_NOSIGNAL) >= 0;
}

} // namespace Zentiq::OpenerChannel
