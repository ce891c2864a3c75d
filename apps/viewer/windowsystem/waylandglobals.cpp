// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "waylandglobals.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Zentiq {

namespace {

// The wire: each message a header of the object's id and its size (high 16
// bits, header included, a multiple of 4) with its opcode (low 16 bits),
// then its arguments, in the machine's byte order.
constexpr std::uint32_t Display = 1;
constexpr std::uint32_t Registry = 2;
// Client-chosen ids, handed out in the order of the requests that create the objects: the display
// is always 1, so the registry is 2 and the callback 3.
constexpr std::uint32_t SyncCallback = 3;
constexpr std::uint16_t GetRegistryRequest = 1;
constexpr std::uint16_t SyncRequest = 0;
// Requests and events are numbered separately for each interface, so two events share opcode 0 and
// only the object's id tells them apart.
constexpr std::uint16_t GlobalEvent = 0;
constexpr std::uint16_t DoneEvent = 0;
// More than any compositor's globals take; a stream beyond it is not read.
constexpr std::size_t MostRead = 64 * 1024;

void put(std::vector<std::uint32_t>& words, std::uint32_t object, std::uint16_t opcode,
         std::uint32_t argument)
{
    words.push_back(object);
    // Twelve bytes are the two header words and one argument, so get_registry's second word is
    // 0x000C0001.
    words.push_back((12u << 16) | opcode);
    words.push_back(argument);
}

// Copied out because the received bytes need not be aligned for a word; the caller makes sure that
// four bytes exist at offset.
std::uint32_t wordAt(const std::string& bytes, std::size_t offset)
{
    std::uint32_t word;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

// Owns the socket, so that each early return of the exchange closes it; -1 is held without being
// closed.
class Connection
{
public:
    explicit Connection(int fd) : fd(fd) {}
    ~Connection()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    const int fd;
};

} // namespace

int connectWaylandSocket(const std::string& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for the closing zero, which the zeroed address supplies. A zero
    // byte inside would cut the path short or, in front, name an abstract socket.
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path ||
        socketPath.find('\0') != std::string::npos)
        return -1;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EAGAIN && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::vector<std::string>> waylandGlobalsAt(const std::string& socketPath,
                                                         std::chrono::milliseconds deadline)
{
    const Connection connection(connectWaylandSocket(socketPath));
    if (connection.fd < 0)
        return std::nullopt;
    // One end for the whole exchange: a compositor that sends a little at a time does not extend
    // it.
    const auto end = std::chrono::steady_clock::now() + deadline;
    const auto waitFor = [&](short events) {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            // The cast drops fractions, so less than a millisecond counts as over; the one added
            // below makes up for the fraction otherwise, 1.7 ms being polled as 2.
            if (left.count() <= 0)
                return false;
            pollfd watch{connection.fd, events, 0};
            const int ready = ::poll(&watch, 1, static_cast<int>(left.count()) + 1);
            // An error or hang-up counts as ready too; the send or recv that follows reports it.
            if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return false;
        }
    };
    std::vector<std::uint32_t> request;
    put(request, Display, GetRegistryRequest, Registry);
    // Requests are handled in order, so the callback's done event arrives after the globals
    // announced for the registry and marks the end of the list.
    put(request, Display, SyncRequest, SyncCallback);
    const char* out = reinterpret_cast<const char*>(request.data());
    std::size_t left = request.size() * sizeof(std::uint32_t);
    while (left > 0) {
        if (!waitFor(POLLOUT))
            return std::nullopt;
        // A compositor that has gone gives an error here instead of SIGPIPE.
        const ssize_t sent = ::send(connection.fd, out, left, MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN && errno != EINTR)
            return std::nullopt;
        if (sent > 0) {
            out += sent;
            left -= static_cast<std::size_t>(sent);
        }
    }

    std::string bytes;
    // Offset of the first message not yet handled. Handled bytes stay in the buffer, so MostRead
    // limits all that was received.
    std::size_t parsed = 0;
    std::vector<std::string> globals;
    for (;;) {
        // Every whole message received so far.
        while (bytes.size() - parsed >= 8) {
            const std::uint32_t object = wordAt(bytes, parsed);
            const std::uint32_t sizeAndOpcode = wordAt(bytes, parsed + 4);
            const std::size_t size = sizeAndOpcode >> 16;
            const auto opcode = static_cast<std::uint16_t>(sizeAndOpcode & 0xffff);
            // A size below the header's would stop parsed from advancing properly; zero would loop
            // forever.
            if (size < 8 || size % 4 != 0)
                return std::nullopt;
            // Leaves only the inner loop, to receive the rest of the message.
            if (bytes.size() - parsed < size)
                break;
            if (object == SyncCallback && opcode == DoneEvent)
                return globals;
            // wl_display's error: the compositor refused the requests.
            if (object == Display && opcode == 0)
                return std::nullopt;
            if (object == Registry && opcode == GlobalEvent) {
                // name, the interface as a string (its length with the
                // closing zero byte, then its bytes padded to 4), version.
                if (size < 20)
                    return std::nullopt;
                const std::size_t length = wordAt(bytes, parsed + 12);
                const std::size_t padded = (length + 3) / 4 * 4;
                // For "wl_shm" length is 7 and padded 8, in a message of 28 bytes: 16 before the
                // string, 8 for it and 4 for the version.
                if (length == 0 || padded > size - 16 - 4 ||
                    bytes[parsed + 16 + length - 1] != '\0')
                    return std::nullopt;
                globals.emplace_back(bytes.data() + parsed + 16, length - 1);
            }
            // Events of no interest are stepped over by their size.
            parsed += size;
        }
        if (bytes.size() >= MostRead || !waitFor(POLLIN))
            return std::nullopt;
        char buffer[4096];
        const ssize_t received = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (received == 0)
            return std::nullopt;
        if (received < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(received));
    }
}

} // namespace Zentiq
