// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerhost.h"

#include "readerhostchannel.h"
#include "sandbox.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// LeakSanitizer's check at exit stops the process's threads with ptrace from
// a thread of its own. In a reader forked from the host, under the reader's
// filter, that check now and then fails to read a thread's registers and the
// reader is ended by the filter instead of answering. The readers' leak check
// is left out there; the host, which runs the same code up to the fork, is
// still checked, and so is every process the sandbox tests enter it with.
#if defined(__SANITIZE_ADDRESS__)
#define ZENTIQ_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ZENTIQ_LEAK_CHECKED 1
#endif
#endif
#ifdef ZENTIQ_LEAK_CHECKED
namespace {
bool forkedReader = false;
} // namespace
extern "C" int __lsan_is_turned_off()
{
    return forkedReader ? 1 : 0;
}
#endif

namespace Zentiq {

namespace {

void complain(const char* program, const std::string& text)
{
    const std::string line = std::string(program) + ": " + text + '\n';
    (void)!::write(STDERR_FILENO, line.data(), line.size());
}

struct Forked
{
    pid_t pid = -1;
    int process = -1;
};

// In the forked reader: its two descriptors where a reader has them, every
// other one of the host's closed (the host's socket is replaced by the
// reader's own), then its walls, then its file.
[[noreturn]] void becomeReader(const char* program, int socket, int diagnostics, pid_t viewer,
                               pid_t host, long ordinal, int (*readOneFile)(long))
{
    // A viewer that has gone shows as a failed write, not a signal.
    ::signal(SIGPIPE, SIG_IGN);
    if (::dup2(socket, STDIN_FILENO) != STDIN_FILENO ||
        ::dup2(diagnostics, STDERR_FILENO) != STDERR_FILENO ||
        ::syscall(SYS_close_range, STDERR_FILENO + 1, ~0U, 0) != 0)
        ::_exit(1);
    std::string error;
    if (!Zentiq::Sandbox::enterForkedReader(STDIN_FILENO, viewer, host, error)) {
        // Without its walls the reader reads nothing.
        complain(program, "cannot protect itself, so reads no file: " + error);
        ::_exit(1);
    }
    std::exit(readOneFile(ordinal));
}

} // namespace

int runReaderHost(const char* program, int (*readOneFile)(long))
{
    // enterHostSandbox checks that the socket is our parent's.
    const pid_t viewer = ::getppid();
    std::string error;
    if (!Zentiq::Sandbox::enterHostSandbox(STDIN_FILENO, error)) {
        complain(program, "cannot protect itself, so reads no file: " + error);
        return 1;
    }
    for (const std::string& lost : Zentiq::Sandbox::lostWalls())
        complain(program, lost);
    const pid_t host = ::getpid();
    ReaderHostChannel channel(STDIN_FILENO);
    std::vector<Forked> readers;
    std::vector<pollfd> waits;
    long ordinal = 0;
    for (;;) {
        waits.assign(1, pollfd{STDIN_FILENO, POLLIN, 0});
        for (const Forked& reader : readers)
            waits.push_back(pollfd{reader.process, POLLIN, 0});
        if (::poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            complain(program, "poll failed");
            return 1;
        }
        // Ends first, so that a reader's end is told before anything the
        // viewer asks next.
        for (std::size_t i = readers.size(); i-- > 0;) {
            if (!(waits[i + 1].revents & (POLLIN | POLLHUP)))
                continue;
            int status = 0;
            pid_t ended = -1;
            while ((ended = ::waitpid(readers[i].pid, &status, WNOHANG)) < 0 && errno == EINTR) {
            }
            if (ended != readers[i].pid)
                continue;
            ::close(readers[i].process);
            const pid_t pid = readers[i].pid;
            readers.erase(readers.begin() + static_cast<std::ptrdiff_t>(i));
            if (!channel.sendEnded(pid, status))
                return 0;
        }
        if (!(waits[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        int sockets[ReaderHostChannel::MaxAsks];
        int pipes[ReaderHostChannel::MaxAsks];
        std::size_t asks = 0;
        // The viewer has closed its end: the run is over, and the readers
        // still there die with the host.
        if (!channel.receiveAsks(sockets, pipes, asks))
            return 0;
        for (std::size_t i = 0; i < asks; ++i) {
            ++ordinal;
            const pid_t pid = ::fork();
            if (pid == 0) {
#ifdef ZENTIQ_LEAK_CHECKED
                forkedReader = true;
#endif
                becomeReader(program, sockets[i], pipes[i], viewer, host, ordinal, readOneFile);
            }
            ::close(sockets[i]);
            ::close(pipes[i]);
            if (pid < 0) {
                complain(program, "cannot fork a reader");
                return 1;
            }
            // Until the host reaps it, the pid is the reader's.
            const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
            if (process < 0) {
                ::kill(pid, SIGKILL);
                complain(program, "cannot take a pidfd of its reader");
                return 1;
            }
            readers.push_back({pid, process});
            if (!channel.sendStarted(pid, process))
                return 0;
        }
    }
}

} // namespace Zentiq
