// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// A stand-in reader host that tells the viewer more than it did, in the way
// its program's name says; "tells-each-fork" is honest. Each lie comes right
// after the first fork's start. Its readers only wait
// for their socket's end and exit, and die with it.
#include "readerhostchannel.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void waitForItsEnd(int socket)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    char byte = 0;
    while (::read(socket, &byte, 1) != 0 && errno == EINTR) {
    }
    ::_exit(0);
}

} // namespace

int main(int, char** argv)
{
    const char* slash = std::strrchr(argv[0], '/');
    const std::string way = slash ? slash + 1 : argv[0];
    Zentiq::ReaderHostChannel channel(STDIN_FILENO);
    std::vector<std::pair<pid_t, int>> readers;
    for (;;) {
        std::vector<pollfd> waits(1, pollfd{STDIN_FILENO, POLLIN, 0});
        for (const auto& reader : readers)
            waits.push_back(pollfd{reader.second, POLLIN, 0});
        if (::poll(waits.data(), waits.size(), -1) < 0)
            continue;
        for (std::size_t i = readers.size(); i-- > 0;) {
            int status = 0;
            if (!(waits[i + 1].revents & POLLIN) ||
                ::waitpid(readers[i].first, &status, WNOHANG) != readers[i].first)
                continue;
            ::close(readers[i].second);
            const pid_t ended = readers[i].first;
            readers.erase(readers.begin() + static_cast<std::ptrdiff_t>(i));
            if (!channel.sendEnded(ended, status))
                return 0;
        }
        if (!(waits[0].revents & (POLLIN | POLLHUP)))
            continue;
        int sockets[Zentiq::ReaderHostChannel::MaxAsks];
        int pipes[Zentiq::ReaderHostChannel::MaxAsks];
        std::size_t asks = 0;
        if (!channel.receiveAsks(sockets, pipes, asks))
            return 0;
        for (std::size_t i = 0; i < asks; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0)
                waitForItsEnd(sockets[i]);
            ::close(sockets[i]);
            ::close(pipes[i]);
            const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
            readers.emplace_back(pid, pidfd);
            if (!channel.sendStarted(pid, pidfd))
                return 0;
            if (way == "tells-each-fork-twice" && !channel.sendStarted(pid, pidfd))
                return 0;
            // An end of a process it never started: its own.
            if (way == "tells-an-end-never-started" && !channel.sendEnded(::getpid(), 0))
                return 0;
            if (way == "tells-a-fork-of-itself") {
                const int itself = static_cast<int>(::syscall(SYS_pidfd_open, ::getpid(), 0));
                if (!channel.sendStarted(::getpid(), itself))
                    return 0;
                ::close(itself);
            }
        }
    }
}
