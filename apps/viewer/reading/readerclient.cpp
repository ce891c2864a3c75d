// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerclient.h"

#include "answerjudge.h"
#include "hostspawn.h"
#include "readerchannel.h"
#include "readerrecord.h"

#include <zentiq/mediafile/reasons.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <poll.h>
#include <sys/random.h>
#include <utility>

namespace Zentiq {

namespace {

namespace Reason = MediaProbe::Reason;

// Random, so that a reader that answers before it is asked cannot carry it.
std::uint64_t newRequestId(std::uint64_t previous)
{
    std::uint64_t id = 0;
    if (::getrandom(&id, sizeof id, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof id))
        id = previous * 6364136223846793005u + 1442695040888963407u;
    return id;
}

} // namespace

ReaderClient::ReaderClient() : host(helperPath("zentiq-fileinfo-reader"))
{}

ReaderClient::~ReaderClient()
{
    // One that still reads a file nobody will look at is killed.
    if (answering.channel)
        host.stop(answering);
    for (Asked& entry : asked) {
        if (entry.reader.channel)
            host.stop(entry.reader);
    }
}

void ReaderClient::setFiles(std::vector<std::string> paths)
{
    files = std::move(paths);
    filesAsked = filesAnswered = 0;
    askUpTo(1);
}

Answer ReaderClient::nextAnswer()
{
    askUpTo(filesAnswered + FilesAhead);
    Answer next = answer();
    ++filesAnswered;
    askUpTo(filesAnswered + FilesAhead);
    return next;
}

bool ReaderClient::nextAnswerArrived()
{
    handOverOpened();
    if (asked.empty())
        return true;
    const Asked& next = asked.front();
    if (!next.reader.channel || (!next.opening && !next.failure.empty()))
        return true;
    pollfd channel{next.reader.channel->descriptor(), POLLIN, 0};
    return ::poll(&channel, 1, 0) > 0;
}

void ReaderClient::askUpTo(std::size_t end)
{
    for (; filesAsked < std::min(end, files.size()); ++filesAsked)
        ask(files[filesAsked], files.size() - filesAsked - 1);
}

void ReaderClient::ask(const std::string& path, std::size_t filesAfter)
{
    Asked entry;
    // The file's bound covers its opening as well: a file system that never
    // answers costs the file, not the run.
    entry.deadline = Clock::now() + FileBound;
    entry.opening = true;
    if (!host.takeReader(entry.reader))
        entry.startFailure = Reason::withDetail(AnswerJudge::NotStarted, std::strerror(errno));
    int channel = -1;
    if (entry.reader.channel) {
        entry.requestId = lastRequestId = newRequestId(lastRequestId);
        channel = entry.reader.channel->descriptor();
    }
    opener.begin(path, entry.requestId, ReaderChannel::nameHintOf(path), channel);
    // The opener sends the file on to its reader itself: its reply is waited
    // for with the file's answer, not here, and the caller goes on.
    asked.push_back(std::move(entry));
    handOverOpened();
    filesToCome = filesAfter;
    host.startReadersAhead(filesToCome);
}

void ReaderClient::handOver(Asked& entry)
{
    const std::size_t replaced = opener.replacedCount();
    const Opener::Opened file = opener.take(entry.deadline);
    entry.opening = false;
    entry.size = file.size;
    // The files behind one that never opened waited on it, not on their own
    // file systems, so their bounds start again.
    if (opener.replacedCount() != replaced) {
        const Clock::time_point restart = Clock::now() + FileBound;
        for (Asked& later : asked) {
            if (later.opening)
                later.deadline = restart;
        }
    }
    if (file.opened) {
        entry.failure = entry.startFailure;
        return;
    }
    entry.failure = file.error;
    // A file the opener refused never reached its reader, which can take the
    // next file; one it gave no answer for may have.
    if (opener.replacedCount() == replaced && entry.reader.channel) {
        host.putBack(std::move(entry.reader));
        entry.reader = Reader();
    }
}

void ReaderClient::handOverOpened()
{
    for (Asked& entry : asked) {
        if (!entry.opening)
            continue;
        if (!opener.ready())
            break;
        handOver(entry);
    }
}

Answer ReaderClient::answer()
{
    if (asked.empty())
        return failure(AnswerJudge::NothingAsked);
    if (asked.front().opening)
        handOver(asked.front());
    handOverOpened();
    host.startReadersAhead(filesToCome);
    Asked next = std::move(asked.front());
    asked.pop_front();
    Answer answer = receive(next);
    answer.size = next.size;
    return answer;
}

Answer ReaderClient::receive(Asked& entry)
{
    answering = std::move(entry.reader);
    if (!entry.failure.empty()) {
        // The file may have reached it before its opening was given up on.
        if (answering.channel)
            stop(answering);
        return failure(std::move(entry.failure));
    }
    ReaderRecord record;
    ReaderChannel::Received state = ReaderChannel::Received::Ended;
    try {
        state = answering.channel->receiveRecord(record, entry.deadline);
    } catch (const std::bad_alloc&) {
        stop(answering);
        return failure(Reason::OutOfMemory);
    }
    const AnswerJudge judge(entry.requestId);
    switch (state) {
    case ReaderChannel::Received::Message:
        break;
    case ReaderChannel::Received::TimedOut:
        stop(answering);
        return failure(Reason::TooLong);
    case ReaderChannel::Received::Refused:
        stop(answering);
        return failure(AnswerJudge::Stopped);
    case ReaderChannel::Received::Ended:
        return failure(stop(answering));
    }
    if (!judge.answersRequest(record)) {
        stop(answering);
        return failure(AnswerJudge::Stopped);
    }
    // The answer is all it may say: it ends and leaves nothing more.
    int status = 0;
    if (!host.waitForEnd(answering, entry.deadline, status)) {
        stop(answering);
        return failure(Reason::TooLong);
    }
    const bool drained = answering.channel->isDrained();
    host.release(answering);
    Answer answer = judge.judge(record, status, drained);
    answer.diagnostics = host.takeStderr();
    return answer;
}

std::string ReaderClient::stop(Reader& reader)
{
    // SIGKILL is ours unless the reader was gone before it.
    return AnswerJudge::reasonOfEnd(host.stop(reader));
}

Answer ReaderClient::failure(std::string reason)
{
    Answer answer = AnswerJudge::failure(std::move(reason));
    answer.diagnostics = host.takeStderr();
    return answer;
}

void ReaderClient::killAll()
{
    HostProcess::killNow(answering);
    for (const Asked& entry : asked)
        HostProcess::killNow(entry.reader);
    host.killAll();
}

} // namespace Zentiq
