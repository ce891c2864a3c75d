// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "answer.h"
#include "hostprocess.h"
#include "opener.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Zentiq {

// The viewer's queue of files for its readers: each file asked for is opened
// (Opener), handed to a reader of its own (HostProcess) and answered in the order
// asked, within its bound. Nothing a reader sends is believed (AnswerJudge).
class ReaderClient
{
public:
    using Clock = std::chrono::steady_clock;

    // Wall time one file may take, from being asked for to its reader's end.
    // The reader gives up on its own after three seconds of reading; this
    // bounds a read that never returns or a reader that does not end.
    static constexpr std::chrono::seconds FileBound{6};
    // Files a run asks for before it looks at the first of them, so that a
    // reader's start, reading and end overlap the showing of the files before.
    static constexpr std::size_t FilesAhead = 8;

    ReaderClient();
    ~ReaderClient();

    ReaderClient(const ReaderClient&) = delete;
    ReaderClient& operator=(const ReaderClient&) = delete;

    // The run's files (as the file system spells them), answered in this order.
    // The first is asked for at once, so that its reader reads it meanwhile.
    void setFiles(std::vector<std::string> paths);
    // The next file's answer, waited for if need be; the FilesAhead files after
    // it are asked for meanwhile. Each file's bound runs from its ask.
    Answer nextAnswer();
    // Whether nextAnswer() has its answer without waiting for a reader to read:
    // the next file's reader has answered or ended, or the file has none or was
    // refused. Takes the opener's replies that have come.
    bool nextAnswerArrived();
    // Kills every reader now, whatever it is doing: for a viewer that ends
    // without returning from main.
    void killAll();

private:
    using Reader = HostProcess::Reader;

    // Asks for every file before the one at end not asked for yet.
    void askUpTo(std::size_t end);
    // Has path opened and handed to a reader: at once when no file before it
    // waits for its answer, and otherwise while the caller goes on.
    void ask(const std::string& path, std::size_t filesAfter);
    // The oldest file asked for and not yet answered.
    Answer answer();

    // A file asked for and not yet answered, with its reader (none where it
    // could not be opened or no reader started: failure says why).
    struct Asked
    {
        Reader reader;
        std::uint64_t requestId = 0;
        Clock::time_point deadline;
        std::string failure;
        std::string startFailure;
        // Still with the opener, which sends it on to its reader.
        bool opening = false;
        std::optional<std::int64_t> size;
    };

    // The oldest file still with the opener, its answer waited for no longer
    // than the file's deadline.
    void handOver(Asked& entry);
    // Those still with the opener that it has answered for by now, in order.
    void handOverOpened();
    // The reader's answer for entry, which has been handed over.
    Answer receive(Asked& entry);
    // Kills entry's reader and says why its file was not described.
    std::string stop(Reader& reader);
    Answer failure(std::string reason);

    HostProcess host;
    Opener opener;
    std::vector<std::string> files;
    std::size_t filesAsked = 0;
    std::size_t filesAnswered = 0;
    std::deque<Asked> asked;
    std::size_t filesToCome = 0;
    // The file being answered.
    Reader answering;
    std::uint64_t lastRequestId = 0;
};

} // namespace Zentiq
