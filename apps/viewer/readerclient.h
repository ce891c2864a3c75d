// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "boundedopen.h"

#include <zentiq/clientapi/MediaSourceInfo.h>

#include <QString>
#include <QStringList>

#include <boost/intrusive_ptr.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class ReaderChannel;
class ReaderHostChannel;
struct ReaderRecord;

// The viewer's side of zentiq-fileinfo-reader: the one place that starts
// readers, asks them, judges their answers and lets them go.
//
// Each file has a reader of its own, which takes one request, answers it and
// ends, so a file that takes its reader over never sees another file. The
// readers are forked by one reader host per run (zentiq-fileinfo-reader,
// which enters the sandbox's walls once and never reads a file), each on a
// socket and a stderr pipe this side made for it alone; the host says when
// each has ended and how, and hands over a pidfd of it to kill it by. The
// next files' readers are asked for while this one reads, so that they are
// ready when asked.
//
// Nothing a reader sends is believed. Its answer must come before the file's
// deadline, carry the id of the request, keep to the record's limits, name a
// reason the reader knows, and be all the reader says: bytes before the
// request, a second answer, a wrong id, a record too large or too deep cost
// that file and that reader, and the next file is read by the next reader. A
// reader that has to be killed is waited for a short while, then left to the
// kernel (it dies with the viewer, or once the kernel lets it go).
class ReaderClient
{
public:
    // Wall time one file may take, from being handed over to its answer and
    // the reader's end. The reader gives up on its own after three seconds of
    // reading; this bounds what it cannot: a read that never returns, a
    // process that is stopped or does not end.
    static constexpr std::chrono::seconds FileBound{6};
    // How long a killed reader is waited for before it is left behind.
    static constexpr std::chrono::milliseconds KillBound{500};
    // Readers started ahead of the files they will read, asked of the host
    // in one message once half of them are taken. A forked reader takes
    // about a millisecond to be ready (its filter built and loaded), the
    // host a few milliseconds once (the program's loading, the sandbox).
    static constexpr std::size_t ReadersAhead = 4;
    // What is read of a reader's stderr once it has ended.
    static constexpr std::size_t DiagnosticsSize = 4096;

    struct Answer
    {
        // Set when the file could be described.
        boost::intrusive_ptr<const Zentiq::ClientAPI::MediaSourceInfo> info;
        // Otherwise why not, in the user's language and the display form.
        QString reason;
        // What the file's reader wrote to its stderr, line by line, in the
        // display form.
        QStringList diagnostics;
    };

    ReaderClient();
    ~ReaderClient();

    ReaderClient(const ReaderClient&) = delete;
    ReaderClient& operator=(const ReaderClient&) = delete;

    // Files a run asks for before it looks at the first of them: each is
    // read by its own reader meanwhile, so that a reader's start, its
    // reading and its end overlap the viewer's showing of the files before.
    static constexpr std::size_t FilesAhead = 4;

    // Has path (as the file system spells it) opened and handed to a
    // reader: at once when no file asked before waits for its answer, and
    // otherwise once it is open, while the caller goes on. Files are
    // answered in the order they were asked for. filesAfter: how
    // many files are still to come, for whose readers to start now. Each
    // file's bound runs from here.
    void ask(const std::string& path, std::size_t filesAfter);
    // The answer for the first file asked for and not yet answered, waiting
    // for it if need be. The display names the reader sent are in the
    // catalogue from here until forgetNames() or the next answer().
    Answer answer();
    // The last answer's display names leave the catalogue: its file has
    // been shown.
    void forgetNames();
    // Kills every reader now, whatever it is doing: for a viewer that ends
    // without returning from main, which would leave them running on alone.
    void abandon();

private:
    struct Reader
    {
        // The host's, not ours: the host reaps it and tells its status. Both
        // come with the host's word that it has forked the reader, which is
        // read when they are needed: the request can go before.
        pid_t pid = -1;
        // The process as a descriptor, to kill it by.
        int process = -1;
        // Which of the host's forks it is, the host's answers coming in the
        // order they were asked for, and of which host.
        std::uint64_t ticket = 0;
        std::uint64_t generation = 0;
        int diagnostics = -1;
        std::unique_ptr<ReaderChannel> channel;
    };

    // False, with errno set, when none could be started.
    bool start(Reader& reader);
    // Up to count readers (at most the host's MaxAsks), asked for at once,
    // added to into; false, with errno set, when none could be.
    bool startReaders(std::size_t count, std::deque<Reader>& into);
    bool startHost();
    // The host has failed or gone: what it wrote on stderr kept, the
    // process reaped with a bound or left to the kernel. Its readers die
    // with it.
    void dropHost();
    // Waits no longer than deadline for the host to have forked the reader;
    // false when it did not, or its host has gone.
    bool resolve(Reader& reader, std::chrono::steady_clock::time_point deadline);
    // Waits no longer than deadline for the host to tell the reader's end;
    // the status then, or none.
    bool waitForEnd(Reader& reader, std::chrono::steady_clock::time_point deadline, int& status);
    // The host's next event, whatever reader it is about; false when none
    // came before deadline.
    bool nextEvent(std::chrono::steady_clock::time_point deadline);
    // Kills the reader, waits for it no longer than KillBound, and says why
    // its file was not described.
    std::string stop(Reader& reader);
    // The reader has ended or been killed: its descriptors are closed, what
    // it wrote on stderr kept for the answer.
    void release(Reader& reader);
    void readDiagnostics(int& fd);
    Answer judged(ReaderRecord& record);
    Answer failure(const std::string& reason);
    void fileNames(const ReaderRecord& record);

    std::string program;
    BoundedOpener opener;
    Reader current;
    std::deque<Reader> spares;
    // A file asked for and not yet answered, with its reader (none where it
    // could not be opened or no reader started: refused says why).
    struct Asked
    {
        Reader reader;
        std::uint64_t requestId = 0;
        std::chrono::steady_clock::time_point deadline;
        std::string refused;
        // Why the file has no reader, once it is known to exist.
        std::string notStarted;
        // Still with the opener, which sends it on to its reader.
        bool opening = false;
    };
    // The oldest file still with the opener, its answer waited for no longer
    // than the file's deadline.
    void handOver(Asked& entry);
    // Those still with the opener that it has answered for by now, in order.
    void handOverOpened();
    // Readers for the files to come, started ahead.
    void startSpares();
    std::deque<Asked> asked;
    std::size_t filesToCome = 0;
    // The file being answered.
    std::uint64_t requestId = 0;
    std::chrono::steady_clock::time_point deadline;
    std::uint64_t lastRequestId = 0;
    // What readers (and the host) wrote on stderr, for the next answer.
    QStringList diagnostics;
    std::vector<std::string> filedNames;
    // Readers killed but not yet gone: their ends are dropped when told.
    std::vector<pid_t> leftBehind;
    // Ends the host told that nobody has waited for yet.
    std::map<pid_t, int> ended;
    // Readers the host forked, by ticket, whose reader has not yet taken
    // its pid and pidfd.
    std::map<std::uint64_t, std::pair<pid_t, int>> forked;
    std::uint64_t asksSent = 0;
    std::uint64_t forksTold = 0;
    std::uint64_t hostGeneration = 0;

    std::unique_ptr<ReaderHostChannel> host;
    pid_t hostPid = -1;
    int hostProcess = -1;
    int hostDiagnostics = -1;
};
