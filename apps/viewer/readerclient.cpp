// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerclient.h"

#include "displayname.h"
#include "polltimeout.h"
#include "readerchannel.h"
#include "readerhostchannel.h"
#include "readerreason.h"
#include "readerrecord.h"
#include "readerspawn.h"

#include <zentiq/mediafile/mediafile.h>
#include <zentiq/mediafile/reasons.h>

#include <zentiq/core/coredomain.h>
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/core/property.h>

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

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

// How long the host may take to fork a reader, or to start, and how long it
// is given to end once its socket is closed.
constexpr std::chrono::seconds HostBound{2};

// A killed reader's status where the host went before it told one.
constexpr int KilledStatus = SIGKILL;

bool sendKill(int process)
{
    return process >= 0 && ::syscall(SYS_pidfd_send_signal, process, SIGKILL, nullptr, 0) == 0;
}

// Our own child (the host), reaped once it ends, no later than until.
bool reapChild(pid_t pid, int process, Clock::time_point until)
{
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        if (Clock::now() >= until)
            return false;
        if (process >= 0) {
            pollfd wait = {process, POLLIN, 0};
            ::poll(&wait, 1, pollTimeout(until));
        } else {
            ::usleep(1000);
        }
    }
}

} // namespace

ReaderClient::ReaderClient() : program(helperPath("zentiq-fileinfo-reader"))
{}

ReaderClient::~ReaderClient()
{
    forgetNames();
    // One that still reads a file nobody will look at is killed.
    if (current.channel)
        stop(current);
    for (Asked& entry : asked) {
        if (entry.reader.channel)
            stop(entry.reader);
    }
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
    // With its socket closed the host ends, and readers still there end
    // with it.
    if (host) {
        host.reset();
        if (!reapChild(hostPid, hostProcess, Clock::now() + HostBound)) {
            ::kill(hostPid, SIGKILL);
            reapChild(hostPid, hostProcess, Clock::now() + KillBound);
        }
        closeDescriptor(hostProcess);
        closeDescriptor(hostDiagnostics);
    }
}

// The host is started on the thread that runs the viewer: PR_SET_PDEATHSIG,
// which ends it with the viewer (and its readers with it), follows the
// thread that started it.
bool ReaderClient::startHost()
{
    SpawnedReader spawned;
    if (!spawnReader(program, spawned))
        return false;
    host = std::make_unique<ReaderHostChannel>(spawned.socket);
    hostPid = spawned.pid;
    hostDiagnostics = spawned.diagnostics;
    // Until it is reaped the pid stays this child's, so the descriptor is
    // of the right process.
    hostProcess = static_cast<int>(::syscall(SYS_pidfd_open, hostPid, 0));
    return true;
}

void ReaderClient::dropHost()
{
    if (!host)
        return;
    host.reset();
    ::kill(hostPid, SIGKILL);
    reapChild(hostPid, hostProcess, Clock::now() + KillBound);
    closeDescriptor(hostProcess);
    readDiagnostics(hostDiagnostics);
    hostPid = -1;
    ended.clear();
    leftBehind.clear();
    for (auto& [ticket, reader] : forked)
        ::close(reader.second);
    forked.clear();
    asksSent = forksTold = 0;
    ++hostGeneration;
}

bool ReaderClient::start(Reader& reader)
{
    std::deque<Reader> started;
    if (!startReaders(1, started))
        return false;
    reader = std::move(started.front());
    return true;
}

bool ReaderClient::startReaders(std::size_t count, std::deque<Reader>& into)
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
        reader.ticket = ++asksSent;
        reader.generation = hostGeneration;
        reader.channel = std::make_unique<ReaderChannel>(sockets[i]);
        reader.diagnostics = pipes[i];
        into.push_back(std::move(reader));
    }
    return true;
}

void ReaderClient::ask(const std::string& path, std::size_t filesAfter)
{
    Asked entry;
    // The file's bound covers its opening as well: a file system that never
    // answers costs the file, not the run.
    entry.deadline = Clock::now() + FileBound;
    entry.opening = true;
    if (!spares.empty()) {
        entry.reader = std::move(spares.front());
        spares.pop_front();
    }
    if (!entry.reader.channel && !start(entry.reader))
        entry.notStarted = Reason::withDetail(NotStarted, std::strerror(errno));
    // What a reader sends before it is asked can carry no id of this
    // request, and what it sends other than one record is refused: a reader
    // that has gone or reads nothing shows itself when the answer is waited
    // for.
    ReaderChannel::RequestMessage request;
    int channel = -1;
    if (entry.reader.channel) {
        entry.requestId = lastRequestId = newRequestId(lastRequestId);
        request = ReaderChannel::requestMessage(entry.requestId, path);
        channel = entry.reader.channel->descriptor();
    }
    opener.begin(path, request.bytes, request.sizeAt, channel);
    const bool first = asked.empty();
    asked.push_back(std::move(entry));
    filesToCome = filesAfter;
    // With no file before it nothing would take this one further: its
    // opening is waited for now, and its reader reads while the caller goes
    // on (the toolkit starting, say).
    if (first)
        handOver(asked.back());
    handOverOpened();
    startSpares();
}

void ReaderClient::handOver(Asked& entry)
{
    const std::size_t givenUp = opener.givenUp();
    const BoundedOpener::Opened file = opener.take(entry.deadline);
    entry.opening = false;
    // The files behind one that never opened waited on it, not on their own
    // file systems: their bounds start again with the next opener.
    if (opener.givenUp() != givenUp) {
        const Clock::time_point restart = Clock::now() + FileBound;
        for (Asked& later : asked) {
            if (later.opening)
                later.deadline = restart;
        }
    }
    if (file.opened) {
        entry.refused = entry.notStarted;
        return;
    }
    entry.refused = file.error;
    // A file the opener refused never reached the reader, which waits for
    // the next file; one it gave no answer for may have.
    if (opener.givenUp() == givenUp && entry.reader.channel) {
        spares.push_front(std::move(entry.reader));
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

void ReaderClient::startSpares()
{
    // Asked for several at a time, in one message to the host, once half
    // of those wanted are taken. Failing here, it is tried again for its
    // own file, which then says why.
    const std::size_t wanted = std::min(filesToCome, ReadersAhead);
    if (spares.size() < wanted && spares.size() <= wanted / 2)
        startReaders(wanted - spares.size(), spares);
}

ReaderClient::Answer ReaderClient::answer()
{
    forgetNames();
    if (asked.empty())
        return failure(NothingAsked);
    if (asked.front().opening)
        handOver(asked.front());
    handOverOpened();
    startSpares();
    Asked next = std::move(asked.front());
    asked.pop_front();
    current = std::move(next.reader);
    requestId = next.requestId;
    deadline = next.deadline;
    if (!next.refused.empty()) {
        // The file may have reached it before its opening was given up on.
        if (current.channel)
            stop(current);
        return failure(next.refused);
    }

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
    answer.diagnostics = std::exchange(diagnostics, QStringList());
    return answer;
}

ReaderClient::Answer ReaderClient::failure(const std::string& reason)
{
    Answer answer;
    answer.reason = readerReasonText(reason);
    answer.diagnostics = std::exchange(diagnostics, QStringList());
    return answer;
}

void ReaderClient::abandon()
{
    sendKill(current.process);
    for (const Asked& entry : asked)
        sendKill(entry.reader.process);
    for (const Reader& spare : spares)
        sendKill(spare.process);
    if (host)
        ::kill(hostPid, SIGKILL);
}

bool ReaderClient::nextEvent(Clock::time_point until)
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
        forked[++forksTold] = {event.pid, event.process};
        if (forksTold > asksSent)
            dropHost();
        return true;
    }
    const auto killed = std::find(leftBehind.begin(), leftBehind.end(), event.pid);
    if (killed != leftBehind.end())
        leftBehind.erase(killed);
    else
        ended[event.pid] = event.status;
    return true;
}

bool ReaderClient::resolve(Reader& reader, Clock::time_point until)
{
    while (reader.pid < 0) {
        if (!host || reader.generation != hostGeneration)
            return false;
        const auto told = forked.find(reader.ticket);
        if (told != forked.end()) {
            reader.pid = told->second.first;
            reader.process = told->second.second;
            forked.erase(told);
            return true;
        }
        if (!nextEvent(until))
            return false;
    }
    return true;
}

bool ReaderClient::waitForEnd(Reader& reader, Clock::time_point until, int& status)
{
    for (;;) {
        if (!host || reader.generation != hostGeneration) {
            // The host has gone, and its readers with it: the kernel's
            // word that this one has ended is all there is.
            pollfd wait = {reader.process, POLLIN, 0};
            if (reader.process >= 0 && ::poll(&wait, 1, pollTimeout(until)) <= 0)
                return false;
            status = KilledStatus;
            reader.pid = -1;
            return true;
        }
        if (resolve(reader, until)) {
            const auto told = ended.find(reader.pid);
            if (told != ended.end()) {
                status = told->second;
                ended.erase(told);
                reader.pid = -1;
                return true;
            }
        }
        if (host && reader.generation == hostGeneration && !nextEvent(until))
            return false;
    }
}

std::string ReaderClient::stop(Reader& reader)
{
    const Clock::time_point until = Clock::now() + KillBound;
    // A host that cannot say which process the reader is gives up all.
    if (!resolve(reader, until) && host && reader.generation == hostGeneration)
        dropHost();
    sendKill(reader.process);
    reader.channel.reset();
    int status = 0;
    // One that the kernel holds (a read from a mount that never answers)
    // ends when the kernel lets it go, or with the host, which dies with
    // the viewer; the host tells its end, which is then dropped.
    if (!waitForEnd(reader, until, status)) {
        leftBehind.push_back(reader.pid);
        reader.pid = -1;
        status = KilledStatus;
    }
    release(reader);
    // SIGKILL is ours unless the reader was gone before it.
    return reasonOfStatus(status);
}

void ReaderClient::release(Reader& reader)
{
    reader.channel.reset();
    closeDescriptor(reader.process);
    readDiagnostics(reader.diagnostics);
}

void ReaderClient::readDiagnostics(int& fd)
{
    if (fd < 0)
        return;
    // On the stack: most readers write nothing, and a buffer of this size
    // from the heap would have the allocator sort its small free chunks
    // each time it is given back.
    char bytes[DiagnosticsSize];
    std::size_t size = 0;
    while (size < DiagnosticsSize) {
        const ssize_t count = ::read(fd, bytes + size, DiagnosticsSize - size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        size += static_cast<std::size_t>(count);
    }
    closeDescriptor(fd);
    const QByteArray written = QByteArray::fromRawData(bytes, static_cast<int>(size));
    for (const QByteArray& line : written.split('\n')) {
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
