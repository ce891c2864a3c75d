// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/clientapi/MediaSourceInfo.h>

#include <QString>
#include <QStringList>

#include <boost/intrusive_ptr.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class ReaderChannel;
struct ReaderRecord;

// The viewer's side of zentiq-fileinfo-reader: the one place that starts
// readers, asks them, judges their answers and lets them go.
//
// Each file has a reader of its own, which takes one request, answers it and
// ends, so a file that takes its reader over never sees another file. The
// next file's reader is started while this one reads, so that it is ready
// when asked.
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
    // Readers started ahead of the files they will read. A reader takes a
    // few milliseconds to start (the program's loading, the sandbox), about
    // as long as the viewer takes to show a few small files.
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

    // Opens path (as the file system spells it) and hands it to a reader.
    // One file at a time: answer() before the next ask(). filesAfter: how
    // many files are still to come, for whose readers to start now.
    void ask(const std::string& path, std::size_t filesAfter);
    // The answer for the file asked for, waiting for it if need be. The
    // display names the reader sent are in the catalogue from here until
    // forgetNames() or the next answer().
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
        pid_t pid = -1;
        // The process as a descriptor, to wait on with a bound.
        int process = -1;
        int diagnostics = -1;
        std::unique_ptr<ReaderChannel> channel;
    };

    // False, with errno set, when none could be started.
    bool start(Reader& reader);
    // Waits no longer than deadline for the reader to end and reaps it; the
    // status then, or none.
    static bool waitForEnd(Reader& reader, std::chrono::steady_clock::time_point deadline,
                           int& status);
    // Kills the reader, waits for it no longer than KillBound, and says why
    // its file was not described.
    std::string stop(Reader& reader);
    // The reader has ended or been killed: its descriptors are closed, what
    // it wrote on stderr kept for the answer.
    void release(Reader& reader);
    Answer judged(ReaderRecord& record);
    Answer failure(const std::string& reason);
    void fileNames(const ReaderRecord& record);
    void reapLeftBehind();

    std::string program;
    Reader current;
    std::deque<Reader> spares;
    bool asked = false;
    std::uint64_t requestId = 0;
    std::string refused;
    std::chrono::steady_clock::time_point deadline;
    QStringList diagnostics;
    std::vector<std::string> filedNames;
    // Readers killed but not yet gone: reaped when they are.
    std::vector<pid_t> leftBehind;
};
