// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "boundedopen.h"

#include "probereasons.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Zentiq::MediaProbe::MediaFile;
using Zentiq::MediaProbe::MediaFileOpening;

// Openers that were given up on, until they have ended and been reaped.
std::mutex abandonedMutex;
std::vector<pid_t> abandoned;

void abandon(pid_t pid)
{
    const std::lock_guard<std::mutex> lock(abandonedMutex);
    abandoned.push_back(pid);
}

void reapAbandoned()
{
    const std::lock_guard<std::mutex> lock(abandonedMutex);
    abandoned.erase(std::remove_if(abandoned.begin(), abandoned.end(),
                                   [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                    abandoned.end());
}

MediaFile failure(const char* reason)
{
    MediaFile file;
    file.error = reason;
    return file;
}

// The child's whole life: only async-signal-safe calls, since the viewer it
// was forked from has threads. It holds nothing of the viewer's but the
// socket, so a child stuck in the kernel keeps no pipe or terminal of the
// viewer's open after the viewer has ended.
[[noreturn]] void openAndHandOver(int socket, const char* path)
{
    for (int fd = 0; fd < socket; ++fd)
        ::close(fd);
    if (::close_range(static_cast<unsigned>(socket) + 1, ~0U, 0) != 0) {
        for (int fd = socket + 1; fd < 1024; ++fd)
            ::close(fd);
    }
    MediaFileOpening opening = Zentiq::MediaProbe::openMediaFileRaw(path);
    iovec content = {&opening, sizeof opening};
    msghdr message = {};
    message.msg_iov = &content;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (opening.fd >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &opening.fd, sizeof(int));
    }
    ::sendmsg(socket, &message, MSG_NOSIGNAL);
    ::_exit(0);
}

// The child's answer; a refusal when it sent none or one that makes no sense.
MediaFileOpening receiveOpening(int socket)
{
    MediaFileOpening opening;
    iovec content = {&opening, sizeof opening};
    msghdr message = {};
    message.msg_iov = &content;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t size = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
    int fd = -1;
    for (cmsghdr* header = size >= 0 ? CMSG_FIRSTHDR(&message) : nullptr; header;
         header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS &&
            header->cmsg_len == CMSG_LEN(sizeof(int)))
            std::memcpy(&fd, CMSG_DATA(header), sizeof(int));
    }
    if (size != static_cast<ssize_t>(sizeof opening) ||
        (opening.refusal == MediaFileOpening::Refusal::None) != (fd >= 0) ||
        opening.refusal < MediaFileOpening::Refusal::None ||
        opening.refusal > MediaFileOpening::Refusal::NoProc) {
        if (fd >= 0)
            ::close(fd);
        opening = MediaFileOpening();
        opening.error = EIO;
        return opening;
    }
    opening.fd = fd;
    return opening;
}

// Until fd is readable (a socket with something to read, a process that has
// ended) or deadline has passed.
bool readable(int fd, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready = {fd, POLLIN, 0};
        const int count = ::poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (count > 0)
            return true;
        if (count == 0 || errno != EINTR)
            return false;
    }
}

// An opener that has answered ends at once, unless closing its copy of the
// file blocks: it is reaped now, or left behind at deadline.
void reap(pid_t child, std::chrono::steady_clock::time_point deadline)
{
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (process >= 0) {
        readable(process, deadline);
        ::close(process);
    }
    if (::waitpid(child, nullptr, WNOHANG) == 0)
        abandon(child);
}

} // namespace

MediaFile openMediaFileBefore(const std::string& path,
                              std::chrono::steady_clock::time_point deadline)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return Zentiq::MediaProbe::openMediaFile(path);
    reapAbandoned();

    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0)
        return failure(Zentiq::MediaProbe::Reason::OutOfMemory);
    // The child takes no signal: a handler of the viewer's has nothing to do
    // there. SIGKILL still ends it.
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t child = ::fork();
    if (child == 0)
        openAndHandOver(sockets[1], path.c_str());
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(sockets[1]);
    if (child < 0) {
        ::close(sockets[0]);
        // No process to spare: the system is out of them or of memory.
        return failure(Zentiq::MediaProbe::Reason::OutOfMemory);
    }

    if (!readable(sockets[0], deadline)) {
        // Stuck in the kernel, most likely on a file system that does not
        // answer: it is left there, and ends when the kernel lets it go.
        ::close(sockets[0]);
        ::kill(child, SIGKILL);
        abandon(child);
        return failure(Zentiq::MediaProbe::Reason::TooLong);
    }
    const MediaFileOpening opening = receiveOpening(sockets[0]);
    ::close(sockets[0]);
    reap(child, deadline);
    return Zentiq::MediaProbe::mediaFileOf(opening);
}
