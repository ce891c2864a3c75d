// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "hostprocess.h"

#include "hostspawn.h"
#include "polltimeout.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Zentiq {

namespace {

using Clock = std::chrono::steady_clock;

// A killed reader's status where the host went before it told one.
constexpr int KilledStatus = SIGKILL;

void closeDescriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool sendKill(int pidfd)
{
    return pidfd >= 0 && ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0) == 0;
}

// Our own child (the host), reaped once it ends, no later than until.
bool reapChild(pid_t pid, int pidfd, Clock::time_point until)
{
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        if (Clock::now() >= until)
            return false;
        if (pidfd >= 0) {
            pollfd wait = {pidfd, POLLIN, 0};
            ::poll(&wait, 1, pollTimeout(until));
        } else {
            ::usleep(1000);
        }
    }
}

} // namespace

HostProcess::HostProcess(std::string program) : program(std::move(program))
{}

HostProcess::~HostProcess()
{
    // An idle reader ends once its socket is closed, the host once its own is,
    // and readers still there with it. Neither is waited for: the viewer's
    // end, which ends the host (PR_SET_PDEATHSIG) if it is still there, need
    // not come after theirs.
    for (Reader& idle : idleReaders) {
        idle.channel.reset();
        release(idle);
    }
    if (host) {
        host.reset();
        closeDescriptor(hostPidfd);
        closeDescriptor(hostStderrPipe);
    }
}

// PR_SET_PDEATHSIG, which ends the host with the viewer (and its readers with
// it), follows the thread that started it.
bool HostProcess::startHost()
{
    SpawnedHost spawned;
    if (!spawnReaderHost(program, spawned))
        return false;
    host = std::make_unique<ReaderHostChannel>(spawned.socket);
    hostPid = spawned.pid;
    hostStderrPipe = spawned.stderrPipe;
    // Until it is reaped the pid stays this child's.
    hostPidfd = static_cast<int>(::syscall(SYS_pidfd_open, hostPid, 0));
    return true;
}

void HostProcess::dropHost()
{
    if (!host)
        return;
    host.reset();
    ::kill(hostPid, SIGKILL);
    reapChild(hostPid, hostPidfd, Clock::now() + KillBound);
    closeDescriptor(hostPidfd);
    readStderr(hostStderrPipe);
    hostPid = -1;
    endStatusByPid.clear();
    runningPids.clear();
    killedUnreaped.clear();
    for (auto& [ask, started] : startedByAsk)
        ::close(started.second);
    startedByAsk.clear();
    asksSent = startsTold = 0;
    ++hostRun;
}

bool HostProcess::startReaders(std::size_t count, std::deque<Reader>& into)
{
    if (!host && !startHost())
        return false;
    count = std::min(count, ReaderHostChannel::MaxAsks);
    int sockets[ReaderHostChannel::MaxAsks];
    int pipes[ReaderHostChannel::MaxAsks];
    int theirSockets[ReaderHostChannel::MaxAsks];
    int theirPipes[ReaderHostChannel::MaxAsks];
    std::size_t made = 0;
    int error = 0;
    for (; made < count; ++made) {
        int ends[2] = {-1, -1};
        int pipe[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            error = errno;
            break;
        }
        // Non-blocking at both ends: this side reads what is there once the
        // reader has ended, and a reader that fills the pipe loses what it
        // writes rather than waiting for a reader of it.
        if (::pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            error = errno;
            ::close(ends[0]);
            ::close(ends[1]);
            break;
        }
        sockets[made] = ends[0];
        theirSockets[made] = ends[1];
        pipes[made] = pipe[0];
        theirPipes[made] = pipe[1];
    }
    const bool asked = made > 0 && host->askForReaders(theirSockets, theirPipes, made);
    for (std::size_t i = 0; i < made; ++i) {
        ::close(theirSockets[i]);
        ::close(theirPipes[i]);
        if (!asked) {
            ::close(sockets[i]);
            ::close(pipes[i]);
        }
    }
    if (!asked) {
        if (made > 0) {
            dropHost();
            error = EPIPE;
        }
        errno = error;
        return false;
    }
    for (std::size_t i = 0; i < made; ++i) {
        Reader reader;
        reader.askNumber = ++asksSent;
        reader.hostRun = hostRun;
        reader.channel = std::make_unique<ReaderChannel>(sockets[i]);
        reader.stderrPipe = pipes[i];
        into.push_back(std::move(reader));
    }
    return true;
}

bool HostProcess::takeReader(Reader& reader)
{
    if (idleReaders.empty() && !startReaders(1, idleReaders))
        return false;
    reader = std::move(idleReaders.front());
    idleReaders.pop_front();
    return true;
}

void HostProcess::putBack(Reader&& reader)
{
    idleReaders.push_front(std::move(reader));
}

void HostProcess::startReadersAhead(std::size_t filesToCome)
{
    // Failing here, it is tried again for its own file, which then says why.
    const std::size_t wanted = std::min(filesToCome, ReadersAhead);
    if (idleReaders.size() < wanted && idleReaders.size() <= wanted / 2)
        startReaders(wanted - idleReaders.size(), idleReaders);
}

bool HostProcess::nextEvent(Clock::time_point until)
{
    ReaderHostChannel::Event event;
    switch (host->receiveEvent(event, until)) {
    case ReaderHostChannel::Received::TimedOut:
        return false;
    case ReaderHostChannel::Received::Event:
        break;
    default:
        dropHost();
        return true;
    }
    if (event.kind == ReaderHostChannel::Event::Started) {
        startedByAsk[++startsTold] = {event.pid, event.process};
        // Before its first fork the host has said which walls it goes without.
        if (startsTold == 1)
            readStderr(hostStderrPipe, true);
        if (startsTold > asksSent || !runningPids.insert(event.pid).second)
            dropHost();
        return true;
    }
    if (runningPids.erase(event.pid) == 0) {
        dropHost();
        return true;
    }
    const auto killed = std::find(killedUnreaped.begin(), killedUnreaped.end(), event.pid);
    if (killed != killedUnreaped.end())
        killedUnreaped.erase(killed);
    else
        endStatusByPid[event.pid] = event.status;
    return true;
}

bool HostProcess::awaitStarted(Reader& reader, Clock::time_point until)
{
    while (reader.pid < 0) {
        if (!isCurrent(reader))
            return false;
        const auto told = startedByAsk.find(reader.askNumber);
        if (told != startedByAsk.end()) {
            reader.pid = told->second.first;
            reader.pidfd = told->second.second;
            startedByAsk.erase(told);
            return true;
        }
        if (!nextEvent(until))
            return false;
    }
    return true;
}

bool HostProcess::waitForEnd(Reader& reader, Clock::time_point until, int& status)
{
    for (;;) {
        if (!isCurrent(reader)) {
            // The host has gone, and its readers with it: the kernel's word
            // that this one has ended is all there is.
            if (reader.pidfd >= 0 && waitFor(reader.pidfd, POLLIN, until) != Readiness::Ready)
                return false;
            status = KilledStatus;
            reader.pid = -1;
            return true;
        }
        if (awaitStarted(reader, until)) {
            const auto told = endStatusByPid.find(reader.pid);
            if (told != endStatusByPid.end()) {
                status = told->second;
                endStatusByPid.erase(told);
                reader.pid = -1;
                return true;
            }
        }
        if (isCurrent(reader) && !nextEvent(until))
            return false;
    }
}

int HostProcess::stop(Reader& reader)
{
    const Clock::time_point until = Clock::now() + KillBound;
    // A host that cannot say which process the reader is gives up all.
    if (!awaitStarted(reader, until) && isCurrent(reader))
        dropHost();
    sendKill(reader.pidfd);
    reader.channel.reset();
    int status = 0;
    // One that the kernel holds (a read from a mount that never answers) ends
    // when the kernel lets it go, or with the host; its end is then dropped.
    if (!waitForEnd(reader, until, status)) {
        killedUnreaped.push_back(reader.pid);
        reader.pid = -1;
        status = KilledStatus;
    }
    release(reader);
    return status;
}

bool HostProcess::killNow(const Reader& reader)
{
    return sendKill(reader.pidfd);
}

void HostProcess::release(Reader& reader)
{
    reader.channel.reset();
    closeDescriptor(reader.pidfd);
    readStderr(reader.stderrPipe);
}

void HostProcess::killAll()
{
    for (const Reader& idle : idleReaders)
        killNow(idle);
    if (host)
        ::kill(hostPid, SIGKILL);
}

void HostProcess::readStderr(int& fd, bool keepOpen)
{
    if (fd < 0)
        return;
    // On the stack: most readers write nothing, and a buffer of this size
    // from the heap would have the allocator sort its small free chunks each
    // time it is given back.
    char bytes[StderrSize];
    std::size_t size = 0;
    while (size < StderrSize) {
        const ssize_t count = ::read(fd, bytes + size, StderrSize - size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        size += static_cast<std::size_t>(count);
    }
    if (!keepOpen)
        closeDescriptor(fd);
    stderrBytes.append(bytes, size);
    // A reader's last line is its own, ended or not.
    if (size > 0 && bytes[size - 1] != '\n')
        stderrBytes += '\n';
}

} // namespace Zentiq
