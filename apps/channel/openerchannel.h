// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "readerchannel.h"

#include <zentiq/mediafile/mediafile.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

// The SOCK_SEQPACKET socket between the viewer and its opener child: one order
// per file (a path, and the request for its reader with the reader's socket as
// SCM_RIGHTS), one reply per order (MediaFileOpening), which carries no descriptor.
namespace Zentiq::OpenerChannel {

struct OrderHead
{
    std::uint64_t requestId = 0;
    std::uint32_t pathSize = 0;
    std::uint32_t hintSize = 0;
};

inline constexpr std::size_t MaxOrderSize =
    sizeof(OrderHead) + PATH_MAX + ReaderChannel::MaxHintSize;

// An order as the child takes it; the texts point into its OrderBuffer.
struct Order
{
    // Ends at its first NUL, within PATH_MAX.
    const char* path = nullptr;
    std::uint64_t requestId = 0;
    const char* hint = nullptr;
    std::size_t hintSize = 0;
    // The reader's socket, the child's to close; -1 when the file is only to
    // be opened and closed.
    int readerChannel = -1;
};

struct OrderBuffer
{
    alignas(OrderHead) char bytes[MaxOrderSize];
    char path[PATH_MAX + 1];
};

enum class Received
{
    Message,
    // The peer closed its end.
    Ended,
    // Not a message of its kind; for an order, what it carried is closed.
    Refused,
};

// The viewer's side. requestId and hint are sent only with a readerChannel,
// which stays the caller's. As sendmsg without waiting: false with errno set
// (EAGAIN while the child's socket is full).
bool sendOrder(int socket, const std::string& path, std::uint64_t requestId,
               const std::string& hint, int readerChannel);
// One reply without waiting (the caller has polled). A reply is refused when
// it makes no sense: a descriptor, an fd that is not -1, an unknown refusal.
Received receiveReply(int socket, MediaProbe::MediaFileOpening& opening);

// The child's side, async-signal-safe. receiveOrder waits for as long as it
// takes.
Received receiveOrder(int socket, OrderBuffer& buffer, Order& order);
bool sendReply(int socket, const MediaProbe::MediaFileOpening& opening);

} // namespace Zentiq::OpenerChannel
