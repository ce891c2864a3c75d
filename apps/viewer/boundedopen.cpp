// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "boundedopen.h"

#include "probereasons.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

using Zentiq::MediaProbe::MediaFile;
using Zentiq::MediaProbe::MediaFileOpening;

// An opening thread: it opens files one at a time, each in a child of its
// own, and between them waits for the next. What it, the thread waiting for
// a file and the child share lives here; the opening thread holds it as long
// as it runs, which may be longer than the waiter waits, or than main() runs.
struct Opening
{
    std::mutex mutex;
    std::condition_variable changed;
    // Under mutex: the file asked for, and what became of it.
    std::string path;
    bool asked = false;
    bool answered = false;
    bool reaped = false;
    MediaFile file;
    // For the file asked for; the child writes its pid, and may not take a
    // lock. Each side writes its own and then reads the other's, so that a
    // child that starts after the waiter gave up sees it, or the waiter sees
    // the child to kill it.
    std::atomic<pid_t> child{0};
    std::atomic<bool> abandoned{false};
};

// The opening thread that waits for a file, if there is one. One that has
// been given up on never comes back: it ends when its child does.
struct Idle
{
    std::mutex mutex;
    std::shared_ptr<Opening> opening;
};

// Never destroyed: an opening thread may come back to it while the viewer's
// statics are being destroyed at its end.
Idle& idle()
{
    static Idle* const waiting = new Idle;
    return *waiting;
}

MediaFile failure(const char* reason)
{
    MediaFile file;
    file.error = reason;
    return file;
}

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

// The child's whole life, on the opening thread's stack while that thread
// waits for it: only async-signal-safe calls, and no return.
[[noreturn]] void openAndHandOver(Opening& shared, int socket, const char* path)
{
    shared.child = ::getpid();
    if (shared.abandoned)
        ::_exit(1);
    closeChannels(socket);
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

// The child opens the file; this thread is suspended until it has handed
// the file over and ended, or for good. Its pid, or -1.
pid_t openInChild(Opening& shared, const char* path, MediaFile& file)
{
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0) {
        file = failure(Zentiq::MediaProbe::Reason::OutOfMemory);
        return -1;
    }
    const pid_t child = ::vfork();
    if (child == 0)
        openAndHandOver(shared, sockets[1], path);
    ::close(sockets[1]);
    // No process to spare: the system is out of them or of memory.
    file = child > 0 ? Zentiq::MediaProbe::mediaFileOf(receiveOpening(sockets[0]))
                     : failure(Zentiq::MediaProbe::Reason::OutOfMemory);
    ::close(sockets[0]);
    return child;
}

// A child that has handed its file over may still be ending (its close of
// its copy of the file can wait on the file system). Once it has ended it is
// reaped, under the lock: until then its pid is its own, for the waiter to
// kill if its time runs out first.
void reap(Opening& shared, pid_t child)
{
    siginfo_t ended = {};
    while (::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    const std::lock_guard<std::mutex> lock(shared.mutex);
    ::waitpid(child, nullptr, WNOHANG);
    shared.reaped = true;
}

// The opening thread's life: a file at a time, until one is given up on.
void openFiles(const std::shared_ptr<Opening>& shared)
{
    // Neither this thread nor its children take the viewer's signals.
    sigset_t all;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, nullptr);
    for (;;) {
        std::string path;
        {
            std::unique_lock<std::mutex> lock(shared->mutex);
            shared->changed.wait(lock, [&] { return shared->asked; });
            shared->asked = false;
            path = std::move(shared->path);
        }
        MediaFile file;
        const pid_t child = openInChild(*shared, path.c_str(), file);
        {
            const std::lock_guard<std::mutex> lock(shared->mutex);
            if (shared->abandoned) {
                if (file.ok())
                    ::close(file.fd);
                return;
            }
            shared->file = std::move(file);
            shared->answered = true;
            shared->changed.notify_all();
        }
        if (child > 0)
            reap(*shared, child);
        const std::lock_guard<std::mutex> lock(idle().mutex);
        if (idle().opening)
            return;
        idle().opening = shared;
    }
}

} // namespace

MediaFile openMediaFileBefore(const std::string& path,
                              std::chrono::steady_clock::time_point deadline)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return Zentiq::MediaProbe::openMediaFile(path);

    std::shared_ptr<Opening> shared;
    {
        const std::lock_guard<std::mutex> lock(idle().mutex);
        shared = std::move(idle().opening);
    }
    if (!shared) {
        shared = std::make_shared<Opening>();
        try {
            std::thread(openFiles, shared).detach();
        } catch (const std::system_error&) {
            // No thread to spare: the system is out of them or of memory.
            return failure(Zentiq::MediaProbe::Reason::OutOfMemory);
        }
    }

    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->path = path;
    shared->answered = false;
    shared->reaped = false;
    shared->child = 0;
    shared->abandoned = false;
    shared->asked = true;
    shared->changed.notify_all();
    if (!shared->changed.wait_until(lock, deadline, [&] { return shared->answered; })) {
        // Stuck in the kernel, most likely on a file system that does not
        // answer: it is killed, which takes effect when the kernel lets it go.
        shared->abandoned = true;
        if (const pid_t child = shared->child; child > 0 && !shared->reaped)
            ::kill(child, SIGKILL);
        return failure(Zentiq::MediaProbe::Reason::TooLong);
    }
    return std::move(shared->file);
}
