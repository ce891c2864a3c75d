// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerprocess.h"

#include "boundedopen.h"
#include "readerchannel.h"
#include "readerspawn.h"

#include "mediafile.h"
#include "probereasons.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Why the viewer's side of the reader gives no record, in the reader's
// catalogue context beside the reader's own reasons.
const char* const NotStarted = QT_TRANSLATE_NOOP("Reader", "The media reader could not be started");
const char* const NothingAsked = QT_TRANSLATE_NOOP("Reader", "No file asked for");
const char* const Stopped = QT_TRANSLATE_NOOP(
    "Reader", "The media reader was stopped for doing what a reader of files may not do");
const char* const Crashed =
    QT_TRANSLATE_NOOP("Reader", "The media reader stopped while reading the file");

ReaderRecord failure(std::string reason)
{
    ReaderRecord record;
    record.error = std::move(reason);
    return record;
}

} // namespace

ReaderProcess::ReaderProcess() : program(helperPath("zentiq-fileinfo-reader"))
{}

ReaderProcess::~ReaderProcess()
{
    if (pid <= 0)
        return;
    // One that still reads a file nobody will look at is killed.
    if (asked) {
        stop();
        return;
    }
    finish();
    // A reader that waits for work ends once its socket is closed, and is
    // given a moment for it so that it ends the ordinary way; one that does
    // not end is killed.
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (process >= 0) {
        pollfd ended = {process, POLLIN, 0};
        while (::poll(&ended, 1, 1000) < 0 && errno == EINTR) {
        }
        ::close(process);
    }
    stop();
}

void ReaderProcess::finish()
{
    if (!asked)
        channel.reset();
}

bool ReaderProcess::start()
{
    if (pid > 0 && channel)
        return true;
    if (pid > 0)
        stop();
    SpawnedReader spawned;
    if (!spawnReader(program, spawned))
        return false;
    pid = spawned.pid;
    diagnostics = spawned.diagnostics;
    channel = std::make_unique<ReaderChannel>(spawned.socket);
    return true;
}

void ReaderProcess::ask(const std::string& path)
{
    asked = true;
    refused = ReaderRecord();
    // The bound on the file covers its opening here as well: a file system
    // that never answers costs the file, not the run.
    deadline = std::chrono::steady_clock::now() + FileBound;
    Zentiq::MediaProbe::MediaFile file = openMediaFileBefore(path, deadline);
    if (!file.ok()) {
        refused = failure(file.error);
        return;
    }
    if (start()) {
        // A reader that has gone shows itself when the answer is read.
        channel->sendRequest(file.fd, file.size, path);
    } else {
        refused = failure(Zentiq::MediaProbe::Reason::withDetail(NotStarted, std::strerror(errno)));
    }
    ::close(file.fd);
}

ReaderRecord ReaderProcess::answer()
{
    if (!asked)
        return failure(NothingAsked);
    asked = false;
    if (!refused.error.empty())
        return std::move(refused);

    ReaderRecord record;
    switch (channel->receiveRecord(record, deadline)) {
    case ReaderChannel::Received::Message:
        return record;
    case ReaderChannel::Received::TimedOut:
        stop();
        return failure(Zentiq::MediaProbe::Reason::TooLong);
    case ReaderChannel::Received::Ended:
        break;
    }
    return failure(stop());
}

void ReaderProcess::abandon()
{
    if (pid > 0)
        stop();
}

std::string ReaderProcess::stop()
{
    // Until it is reaped below, the pid is the reader's even if it has ended.
    ::kill(pid, SIGKILL);
    channel.reset();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    // Held, unread, while the reader lived, so that its rare complaint does
    // not end it with SIGPIPE.
    ::close(diagnostics);
    diagnostics = -1;
    // SIGKILL is ours unless the reader was gone before it; SIGSYS is the
    // sandbox's verdict on a system call the reader may not make.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
        return Stopped;
    return Crashed;
}
