// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "readerrecord.h"

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>

class ReaderChannel;

// The viewer's side of zentiq-fileinfo-reader. The viewer opens each file
// itself and hands the open file over; the reader answers with a record. A
// reader that crashes, is stopped by its sandbox, or takes too long (a read
// that blocks in the kernel, a stopped process) costs the file it was
// reading: it is killed and the next file gets a new reader.
class ReaderProcess
{
public:
    // Wall time one file may take, from being handed over to its answer. The
    // reader gives up on its own after three seconds of reading; this bounds
    // what it cannot: a read that never returns, a process that is stopped.
    static constexpr std::chrono::seconds FileBound{6};

    ReaderProcess();
    ~ReaderProcess();

    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    // Opens path (as the file system spells it) and hands it to the reader.
    // One file at a time: answer() before the next ask().
    void ask(const std::string& path);
    // The record of the file asked for, waiting for it if need be; an error
    // record when the file could not be opened, no reader could be started,
    // or the reader failed on it.
    ReaderRecord answer();
    // No more files: the reader is let go now, so that it ends while the
    // viewer shows the last one instead of after it.
    void finish();
    // Kills the reader now, whatever it is doing: for a viewer that ends
    // without returning from main, which would leave it running on alone.
    void abandon();

private:
    // Starts a reader, unless one runs; does not wait for it. False, with
    // errno set, when none could be started.
    bool start();
    // Kills the reader (if it still runs), reaps it and says how it ended.
    std::string stop();

    std::string program;
    pid_t pid = -1;
    int diagnostics = -1;
    std::unique_ptr<ReaderChannel> channel;
    bool asked = false;
    ReaderRecord refused;
    std::chrono::steady_clock::time_point deadline;
};
