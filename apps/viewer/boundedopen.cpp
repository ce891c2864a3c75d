// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "boundedopen.h"

#include "descriptorpassing.h"
#include "polltimeout.h"

#include <zentiq/mediafile/reasons.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Zentiq::MediaProbe::MediaFileOpening;

// Closes the child's copies of the viewer's pipes, sockets and anonymous
// descriptors (all but keep): a child stuck in the kernel must hold no end
// a shell or a reader waits on. Files and devices stay open, so that a name
// such as /dev/stdin or /dev/fd/5 still reaches what the viewer was given.
// Without /proc, where that cannot be told, all go.
void closeChannels(int keep)
{
    const int folder = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        for (int fd = 0; fd < keep; ++fd)
            ::close(fd);
        if (::close_range(static_cast<unsigned>(keep) + 1, ~0U, 0) != 0) {
            for (int fd = keep + 1; fd < 1024; ++fd)
                ::close(fd);
        }
        return;
    }
    alignas(dirent64) char entries[4096];
    long size = 0;
    while ((size = ::syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0) {
        for (long at = 0; at < size;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            int fd = 0;
            const char* digit = entry->d_name;
            for (; *digit >= '0' && *digit <= '9'; ++digit)
                fd = fd * 10 + (*digit - '0');
            if (digit == entry->d_name || *digit != '\0' || fd == keep || fd == folder)
                continue;
            char link[32];
            Zentiq::MediaProbe::descriptorLinkOf(fd, link);
            char target[2] = {};
            if (::readlink(link, target, sizeof target) <= 0 || target[0] != '/')
                ::close(fd);
        }
    }
    ::close(folder);
}

// What the viewer sends the child for each file: this, the name and the
// request, with the reader's channel as a descriptor when there is one.
struct OrderHead
{
    std::uint32_t pathSize = 0;
    std::uint32_t requestSize = 0;
    std::uint32_t sizeAt = 0;
};

// A request is an id, a size and a short name: far less than this.
constexpr std::size_t MaxRequestSize = 1024;

// The child's whole life, forked from the viewer (which may have threads, so
// only async-signal-safe calls): an order at a time in, the file sent on to
// its reader, the answer out, until the viewer closes its end.
[[noreturn]] void serve(int socket)
{
    for (int signal = 1; signal < NSIG; ++signal)
        ::signal(signal, SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    closeChannels(socket);
    static struct
    {
        OrderHead head;
        char rest[PATH_MAX + MaxRequestSize];
    } order;
    static char path[PATH_MAX + 1];
    for (;;) {
        iovec content = {&order, sizeof order};
        msghdr message = {};
        message.msg_iov = &content;
        message.msg_iovlen = 1;
        alignas(cmsghdr) char control[descriptorSpace(1)] = {};
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t size = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
        if (size < 0 && errno == EINTR)
            continue;
        if (size <= 0)
            ::_exit(0);
        int channel = -1;
        takeDescriptors(message, &channel, 1);
        const OrderHead& head = order.head;
        const bool whole =
            static_cast<std::size_t>(size) >= sizeof head && (message.msg_flags & MSG_TRUNC) == 0 &&
            head.pathSize > 0 && head.pathSize <= PATH_MAX && head.requestSize <= MaxRequestSize &&
            sizeof head + head.pathSize + head.requestSize == static_cast<std::size_t>(size) &&
            (head.requestSize == 0 || head.sizeAt + sizeof(std::int64_t) <= head.requestSize);
        MediaFileOpening opening;
        if (whole) {
            std::memcpy(path, order.rest, head.pathSize);
            path[head.pathSize] = '\0';
            opening = Zentiq::MediaProbe::openMediaFileRaw(path);
        } else {
            opening.error = EINVAL;
        }
        if (opening.fd >= 0) {
            if (channel >= 0 && head.requestSize > 0) {
                char* request = order.rest + head.pathSize;
                std::memcpy(request + head.sizeAt, &opening.size, sizeof opening.size);
                iovec part = {request, head.requestSize};
                msghdr sent = {};
                sent.msg_iov = &part;
                sent.msg_iovlen = 1;
                alignas(cmsghdr) char file[descriptorSpace(1)] = {};
                attachDescriptors(sent, file, &opening.fd, 1);
                // Into a socket nobody has written to yet: it fits. A reader
                // that has gone shows when its answer is waited for.
                ::sendmsg(channel, &sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            // Before the answer: a close the file system never lets end
            // costs this file, not the next.
            ::close(opening.fd);
            opening.fd = -1;
        }
        if (channel >= 0)
            ::close(channel);
        if (::send(socket, &opening, sizeof opening, MSG_NOSIGNAL) < 0)
            ::_exit(0);
    }
}

enum class Heard
{
    Answer,
    // The child has gone: its socket is at its end.
    Ended,
};

// The child's answer; a refusal when it makes no sense.
Heard receiveOpening(int socket, MediaFileOpening& opening)
{
    opening = MediaFileOpening();
    iovec content = {&opening, sizeof opening};
    msghdr message = {};
    message.msg_iov = &content;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[descriptorSpace(1)] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t size = -1;
    do
        size = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
    while (size < 0 && errno == EINTR);
    // A descriptor is never part of an answer: the file went to its reader.
    int fd = -1;
    const std::size_t count = size >= 0 ? takeDescriptors(message, &fd, 1) : 0;
    if (fd >= 0)
        ::close(fd);
    if (size == 0 && count == 0)
        return Heard::Ended;
    if (size != static_cast<ssize_t>(sizeof opening) || count > 0 || opening.fd != -1 ||
        opening.refusal < MediaFileOpening::Refusal::None ||
        opening.refusal > MediaFileOpening::Refusal::NoProc) {
        opening = MediaFileOpening();
        opening.error = EIO;
    }
    return Heard::Answer;
}

} // namespace

BoundedOpener::~BoundedOpener()
{
    // One stuck in the kernel ends when the kernel lets it go; an idle one
    // at once.
    if (pid > 0)
        ::kill(pid, SIGKILL);
    if (socket >= 0)
        ::close(socket);
}

bool BoundedOpener::start()
{
    for (auto it = abandoned.begin(); it != abandoned.end();)
        it = ::waitpid(*it, nullptr, WNOHANG) != 0 ? abandoned.erase(it) : it + 1;
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0)
        serve(sockets[1]);
    ::close(sockets[1]);
    if (child < 0) {
        ::close(sockets[0]);
        return false;
    }
    pid = child;
    socket = sockets[0];
    return true;
}

// Stuck in the kernel, most likely on a file system that does not answer: it
// is killed, which takes effect when the kernel lets it go. What it was
// handed and did not answer goes to the next one.
void BoundedOpener::abandon()
{
    if (pid < 0)
        return;
    ::kill(pid, SIGKILL);
    ::close(socket);
    abandoned.push_back(pid);
    ++abandonedCount;
    pid = -1;
    socket = -1;
    for (Name& name : names)
        name.sent = false;
}

bool BoundedOpener::sendWaiting()
{
    if (pid < 0 && !start())
        return false;
    for (Name& name : names) {
        if (name.sent || name.refusedWith != 0)
            continue;
        OrderHead head;
        head.pathSize = static_cast<std::uint32_t>(name.path.size());
        head.requestSize = static_cast<std::uint32_t>(name.request.size());
        head.sizeAt = static_cast<std::uint32_t>(name.sizeAt);
        iovec parts[] = {{&head, sizeof head},
                         {const_cast<char*>(name.path.data()), name.path.size()},
                         {const_cast<char*>(name.request.data()), name.request.size()}};
        msghdr message = {};
        message.msg_iov = parts;
        message.msg_iovlen = 3;
        alignas(cmsghdr) char control[descriptorSpace(1)] = {};
        if (name.channel >= 0)
            attachDescriptors(message, control, &name.channel, 1);
        if (::sendmsg(socket, &message, MSG_NOSIGNAL | MSG_DONTWAIT) < 0)
            return errno == EAGAIN || errno == EINTR;
        name.sent = true;
    }
    return true;
}

void BoundedOpener::begin(const std::string& path, const std::string& request, std::size_t sizeAt,
                          int channel)
{
    Name name;
    name.path = path;
    name.channel = channel;
    if (request.size() <= MaxRequestSize && sizeAt + sizeof(std::int64_t) <= request.size()) {
        name.request = request;
        name.sizeAt = sizeAt;
    } else {
        name.channel = -1;
    }
    // Names the kernel refuses before looking anything up need no child.
    if (path.empty() || path.find('\0') != std::string::npos)
        name.refusedWith = ENOENT;
    else if (path.size() > PATH_MAX)
        name.refusedWith = ENAMETOOLONG;
    names.push_back(std::move(name));
    if (!sendWaiting())
        abandon();
}

bool BoundedOpener::ready()
{
    if (names.empty())
        return false;
    if (names.front().refusedWith != 0)
        return true;
    if (!names.front().sent && !sendWaiting())
        abandon();
    if (!names.front().sent)
        return false;
    pollfd wait = {socket, POLLIN, 0};
    return ::poll(&wait, 1, 0) > 0;
}

BoundedOpener::Opened BoundedOpener::take(Clock::time_point deadline)
{
    const auto answer = [this](const MediaFileOpening& opening) {
        names.pop_front();
        Opened opened;
        opened.opened = opening.refusal == MediaFileOpening::Refusal::None;
        if (!opened.opened)
            opened.error = Zentiq::MediaProbe::mediaFileOf(opening).error;
        return opened;
    };
    const auto failed = [this](const char* reason) {
        names.pop_front();
        Opened opened;
        opened.error = reason;
        return opened;
    };
    if (names.empty())
        return Opened{false, Zentiq::MediaProbe::Reason::OutOfMemory};
    if (names.front().refusedWith != 0) {
        MediaFileOpening opening;
        opening.error = names.front().refusedWith;
        return answer(opening);
    }
    // A child that has gone (killed from outside, say) is replaced once.
    for (int replaced = 0; replaced < 2;) {
        if (!sendWaiting()) {
            abandon();
            ++replaced;
            continue;
        }
        const bool sent = names.front().sent;
        pollfd wait = {socket, static_cast<short>(sent ? POLLIN : POLLOUT), 0};
        const int woken = ::poll(&wait, 1, pollTimeout(deadline));
        if (woken < 0 && errno == EINTR)
            continue;
        if (woken <= 0 || (!sent && Clock::now() >= deadline)) {
            Opened opened = failed(Zentiq::MediaProbe::Reason::TooLong);
            abandon();
            sendWaiting();
            return opened;
        }
        // Room for the name at last: its answer is waited for next.
        if (!sent)
            continue;
        MediaFileOpening opening;
        if (receiveOpening(socket, opening) == Heard::Ended) {
            abandon();
            ++replaced;
            continue;
        }
        return answer(opening);
    }
    return failed(Zentiq::MediaProbe::Reason::OutOfMemory);
}
