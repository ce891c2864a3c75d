// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerclient.h"

#include "boundedopen.h"
#include "displayname.h"
#include "readerchannel.h"
#include "readerreason.h"
#include "readerrecord.h"
#include "readerspawn.h"

#include "mediafile.h"
#include "probereasons.h"

#include <zentiq/core/coredomain.h>
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/core/property.h>

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <new>
#include <poll.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
namespace Reason = Zentiq::MediaProbe::Reason;

// Why the viewer's side of the reader gives no record, in the reader's
// catalogue context beside the reader's own reasons.
const char* const NotStarted = QT_TRANSLATE_NOOP("Reader", "The media reader could not be started");
const char* const NothingAsked = QT_TRANSLATE_NOOP("Reader", "No file asked for");
// Also what a reader is told whose answer breaks the rules of the channel:
// one that speaks unasked, answers twice or another request, or sends what
// no reader would is a reader that a file has taken over.
const char* const Stopped = QT_TRANSLATE_NOOP(
    "Reader", "The media reader was stopped for doing what a reader of files may not do");
const char* const Crashed =
    QT_TRANSLATE_NOOP("Reader", "The media reader stopped while reading the file");

int pollTimeout(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()) +
        std::chrono::milliseconds(1);
    return static_cast<int>(
        std::clamp<long long>(left.count(), 0, std::numeric_limits<int>::max()));
}

// One the reader cannot guess: a reader that answers before it is asked
// cannot carry it.
std::uint64_t newRequestId(std::uint64_t previous)
{
    std::uint64_t id = 0;
    if (::getrandom(&id, sizeof id, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof id))
        id = previous * 6364136223846793005u + 1442695040888963407u;
    return id;
}

std::string reasonOfStatus(int status)
{
    // SIGSYS is the sandbox's verdict on a system call the reader may not make.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
        return Stopped;
    return Crashed;
}

void closeDescriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

ReaderClient::ReaderClient() : program(helperPath("zentiq-fileinfo-reader"))
{}

ReaderClient::~ReaderClient()
{
    forgetNames();
    // One that still reads a file nobody will look at is killed.
    if (current.pid > 0)
        stop(current);
    // A reader that waits for its file ends once its socket is closed, and
    // is given a moment for it, so that it ends the ordinary way.
    const Clock::time_point moment = Clock::now() + std::chrono::seconds(1);
    for (Reader& spare : spares)
        spare.channel.reset();
    for (Reader& spare : spares) {
        int status = 0;
        if (!waitForEnd(spare, moment, status))
            stop(spare);
        release(spare);
    }
}

// Readers are started on the thread that runs the viewer: PR_SET_PDEATHSIG,
// which ends a reader with the viewer, follows the thread that started it.
bool ReaderClient::start(Reader& reader)
{
    SpawnedReader spawned;
    if (!spawnReader(program, spawned))
        return false;
    reader.pid = spawned.pid;
    reader.channel = std::make_unique<ReaderChannel>(spawned.socket);
    reader.diagnostics = spawned.diagnostics;
    // Until it is reaped the pid stays this child's, so the descriptor is
    // of the right process.
    reader.process = static_cast<int>(::syscall(SYS_pidfd_open, reader.pid, 0));
    return true;
}

void ReaderClient::ask(const std::string& path, std::size_t filesAfter)
{
    reapLeftBehind();
    asked = true;
    refused.clear();
    diagnostics.clear();
    // The file's bound covers its opening as well: a file system that never
    // answers costs the file, not the run.
    deadline = Clock::now() + FileBound;
    const Zentiq::MediaProbe::MediaFile file = openMediaFileBefore(path, deadline);
    if (!file.ok()) {
        // The reader started for this file waits for the next.
        refused = file.error;
    } else {
        if (!spares.empty()) {
            current = std::move(spares.front());
            spares.pop_front();
        }
        if (current.pid > 0 || start(current)) {
            requestId = newRequestId(requestId);
            // What a reader sends before it is asked can carry no id of this
            // request, and what it sends other than one record is refused:
            // a reader that has gone or reads nothing shows itself when the
            // answer is waited for.
            current.channel->sendRequest(requestId, file.fd, file.size, path, deadline);
        } else {
            refused = Reason::withDetail(NotStarted, std::strerror(errno));
        }
        ::close(file.fd);
    }
    // Failing here, it is tried again for its own file, which then says why.
    while (spares.size() < std::min(filesAfter, ReadersAhead)) {
        Reader spare;
        if (!start(spare))
            break;
        spares.push_back(std::move(spare));
    }
}

ReaderClient::Answer ReaderClient::answer()
{
    forgetNames();
    if (!asked)
        return failure(NothingAsked);
    asked = false;
    if (!refused.empty())
        return failure(refused);

    ReaderRecord record;
    ReaderChannel::Received state = ReaderChannel::Received::Ended;
    try {
        state = current.channel->receiveRecord(record, deadline);
    } catch (const std::bad_alloc&) {
        stop(current);
        return failure(Reason::OutOfMemory);
    }
    switch (state) {
    case ReaderChannel::Received::Message:
        return judged(record);
    case ReaderChannel::Received::TimedOut:
        stop(current);
        return failure(Reason::TooLong);
    case ReaderChannel::Received::Refused:
        stop(current);
        return failure(Stopped);
    case ReaderChannel::Received::Ended:
        break;
    }
    return failure(stop(current));
}

ReaderClient::Answer ReaderClient::judged(ReaderRecord& record)
{
    if (record.requestId != requestId) {
        stop(current);
        return failure(Stopped);
    }
    // The answer is all it may say: it ends, and leaves nothing more.
    int status = 0;
    if (!waitForEnd(current, deadline, status)) {
        stop(current);
        return failure(Reason::TooLong);
    }
    const bool drained = current.channel->isDrained();
    release(current);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failure(reasonOfStatus(status));
    if (!drained || (!record.info && !isReaderReason(record.error)))
        return failure(Stopped);
    if (!record.info)
        return failure(record.error);
    fileNames(record);
    Answer answer;
    answer.info = std::move(record.info);
    answer.diagnostics = diagnostics;
    return answer;
}

ReaderClient::Answer ReaderClient::failure(const std::string& reason)
{
    Answer answer;
    answer.reason = readerReasonText(reason);
    answer.diagnostics = diagnostics;
    return answer;
}

void ReaderClient::abandon()
{
    if (current.pid > 0)
        ::kill(current.pid, SIGKILL);
    for (const Reader& spare : spares) {
        if (spare.pid > 0)
            ::kill(spare.pid, SIGKILL);
    }
}

bool ReaderClient::waitForEnd(Reader& reader, Clock::time_point until, int& status)
{
    for (;;) {
        const pid_t ended = ::waitpid(reader.pid, &status, WNOHANG);
        if (ended == reader.pid) {
            reader.pid = -1;
            return true;
        }
        if (ended < 0 && errno != EINTR)
            return false;
        if (Clock::now() >= until)
            return false;
        if (reader.process >= 0) {
            pollfd wait = {reader.process, POLLIN, 0};
            ::poll(&wait, 1, pollTimeout(until));
        } else {
            // A kernel without pidfd_open: looked at now and then.
            ::usleep(1000);
        }
    }
}

std::string ReaderClient::stop(Reader& reader)
{
    // Until it is reaped, the pid is the reader's even if it has ended.
    ::kill(reader.pid, SIGKILL);
    reader.channel.reset();
    int status = 0;
    // One that the kernel holds (a read from a mount that never answers)
    // ends when the kernel lets it go, or with the viewer, whose end the
    // sandbox made its own.
    if (!waitForEnd(reader, Clock::now() + KillBound, status)) {
        leftBehind.push_back(reader.pid);
        reader.pid = -1;
    }
    release(reader);
    // SIGKILL is ours unless the reader was gone before it.
    return reasonOfStatus(status);
}

void ReaderClient::release(Reader& reader)
{
    reader.channel.reset();
    closeDescriptor(reader.process);
    if (reader.diagnostics < 0)
        return;
    QByteArray bytes(static_cast<int>(DiagnosticsSize), Qt::Uninitialized);
    std::size_t size = 0;
    while (size < DiagnosticsSize) {
        const ssize_t count =
            ::read(reader.diagnostics, bytes.data() + size, DiagnosticsSize - size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        size += static_cast<std::size_t>(count);
    }
    closeDescriptor(reader.diagnostics);
    bytes.truncate(static_cast<int>(size));
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.isEmpty())
            diagnostics.append(displayFormOf(QString::fromUtf8(line)));
    }
}

// The dialog looks a name up by the id as it takes it: up to its first zero
// byte, through QString.
void ReaderClient::fileNames(const ReaderRecord& record)
{
    for (const auto& [id, displayName] : record.displayNames) {
        const std::string key =
            QString::fromStdString(std::string(Zentiq::Core::CStringText(id))).toStdString();
        Zentiq::Core::LocalizationCatalogue::Insert(Zentiq::Core::CoreDomain, key, displayName);
        filedNames.push_back(key);
    }
}

void ReaderClient::forgetNames()
{
    for (const std::string& key : filedNames)
        Zentiq::Core::LocalizationCatalogue::Remove(Zentiq::Core::CoreDomain, key);
    filedNames.clear();
}

void ReaderClient::reapLeftBehind()
{
    leftBehind.erase(std::remove_if(leftBehind.begin(), leftBehind.end(),
                                    [](pid_t pid) {
                                        int status = 0;
                                        return ::waitpid(pid, &status, WNOHANG) != 0;
                                    }),
                     leftBehind.end());
}
