// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "readerchannel.h"
#include "readerhostchannel.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Zentiq {

// The run's reader host and the readers it forks, each on a socket and a stderr
// pipe made here for it alone: started when first needed, asked for readers
// ahead of the files, heard on each reader's start (its pid and pidfd) and end.
// For the thread that runs the viewer: the host dies with the thread that started it.
class HostProcess
{
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // How long a killed reader is waited for before it is left to the kernel.
    static constexpr std::chrono::milliseconds KillBound{500};
    // Readers started ahead of the files they will read. One takes about a
    // millisecond to be ready, the host a few milliseconds once.
    static constexpr std::size_t ReadersAhead = 4;
    // What is read of a reader's stderr once it has ended.
    static constexpr std::size_t StderrSize = 4096;

    struct Reader
    {
        // The host's child, reaped by the host; pid and pidfd are known once
        // the host has told its start, which is read when they are needed.
        pid_t pid = -1;
        int pidfd = -1;
        // Which of the host's forks it is, and of which run of the host.
        std::uint64_t askNumber = 0;
        std::uint64_t hostRun = 0;
        int stderrPipe = -1;
        std::unique_ptr<ReaderChannel> channel;
    };

    explicit HostProcess(std::string program);
    ~HostProcess();

    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // An idle reader, or a new one; false with errno set when none could start.
    bool takeReader(Reader& reader);
    // A reader whose file never reached it, first for the next file.
    void putBack(Reader&& reader);
    // Idle readers for the files still to come, asked for several at a time
    // in one message, once half of those wanted are taken.
    void startReadersAhead(std::size_t filesToCome);

    // Waits no longer than deadline for the reader's end; its wait status then.
    bool waitForEnd(Reader& reader, Deadline deadline, int& status);
    // Kills the reader and waits for it no longer than KillBound; its status
    // (SIGKILL where it was left behind).
    int stop(Reader& reader);
    // SIGKILL through its pidfd without waiting, where it is known.
    static bool killNow(const Reader& reader);
    // The reader has ended or been killed: its descriptors closed, its stderr kept.
    void release(Reader& reader);
    // Kills the idle readers and the host now, for a viewer that ends
    // without returning from main.
    void killAll();

    // What readers and the host wrote on stderr since it was last taken.
    std::string takeStderr() { return std::exchange(stderrBytes, std::string()); }

private:
    bool startHost();
    // The host has failed or gone: reaped with a bound or left to the kernel,
    // its stderr kept. Its readers die with it.
    void dropHost();
    // Up to count readers (at most MaxAsks) asked for at once, added to into.
    bool startReaders(std::size_t count, std::deque<Reader>& into);
    bool isCurrent(const Reader& reader) const { return host && reader.hostRun == hostRun; }
    // Waits no longer than deadline for the host to tell the reader's start.
    bool awaitStarted(Reader& reader, Deadline deadline);
    // The host's next event, whatever reader it is about; false when none
    // came before deadline.
    bool nextEvent(Deadline deadline);
    // What fd holds, and then fd closed unless keepOpen.
    void readStderr(int& fd, bool keepOpen = false);

    std::string program;
    std::unique_ptr<ReaderHostChannel> host;
    pid_t hostPid = -1;
    int hostPidfd = -1;
    int hostStderrPipe = -1;
    std::uint64_t hostRun = 0;
    std::uint64_t asksSent = 0;
    std::uint64_t startsTold = 0;
    // Starts the host told, by ask number, not yet taken by their reader.
    std::map<std::uint64_t, std::pair<pid_t, int>> startedByAsk;
    // Ends the host told that nobody has waited for yet.
    std::map<pid_t, int> endStatusByPid;
    // Readers the host told started and not yet ended: it tells of no other end.
    std::set<pid_t> runningPids;
    // Readers killed but not waited for: their ends are dropped when told.
    std::vector<pid_t> killedUnreaped;
    std::deque<Reader> idleReaders;
    std::string stderrBytes;
};

} // namespace Zentiq
