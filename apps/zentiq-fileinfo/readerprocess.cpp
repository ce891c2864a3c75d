#include "readerprocess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

ReaderRecord failure(std::string reason)
{
    ReaderRecord record;
    record.error = std::move(reason);
    return record;
}

// Writes to a reader that has died must fail, not end the viewer with
// SIGPIPE; the viewer's own SIGPIPE handling (stdout into a closed pipe) stays
// as it was.
bool writeWithoutSigpipe(int fd, const std::string& bytes)
{
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);

    const bool written = writeFully(fd, bytes);
    if (!written && errno == EPIPE && !alreadyPending) {
        const timespec now = {0, 0};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

} // namespace

ReaderProcess::~ReaderProcess()
{
    // Files nobody will look at any more are not worth waiting for, nor is
    // a reader that was never told any.
    if (channel.pid > 0 && (channel.request >= 0 || answered < files.size()))
        ::kill(channel.pid, SIGKILL);
    finish();
}

// The launcher's reader is only taken when it is a child of this process, so
// a stray variable cannot make the viewer read from, or stop, anything else.
bool ReaderProcess::adopt()
{
    const char* handed = std::getenv(ReaderVariable);
    if (handed == nullptr)
        return false;
    long pid = 0;
    int request = -1;
    int answers = -1;
    char rest = 0;
    const bool parsed =
        std::sscanf(handed, "%ld:%d:%d%c", &pid, &request, &answers, &rest) == 3 && pid > 0;
    ::unsetenv(ReaderVariable);
    if (!parsed)
        return false;
    int status = 0;
    const pid_t state = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    if (state == static_cast<pid_t>(pid)) {
        // Ours, but already gone: its pipes are of no use.
        ::close(request);
        ::close(answers);
        return false;
    }
    if (state != 0 || ::fcntl(request, F_SETFD, FD_CLOEXEC) != 0 ||
        ::fcntl(answers, F_SETFD, FD_CLOEXEC) != 0)
        return false;
    channel = {static_cast<pid_t>(pid), request, answers};
    return true;
}

void ReaderProcess::launch()
{
    if (channel.pid > 0 || adopt())
        return;
    launchError = spawnReader(channel) ? 0 : errno;
}

void ReaderProcess::request(std::vector<std::string> paths)
{
    files = std::move(paths);
    answered = 0;
    send(0);
}

void ReaderProcess::send(std::size_t from)
{
    if (channel.request < 0)
        return;
    std::string list;
    for (std::size_t i = from; i < files.size(); ++i) {
        list += files[i];
        list += '\0';
    }
    // A reader that is gone shows itself when its answer is read.
    writeWithoutSigpipe(channel.request, list);
    ::close(channel.request);
    channel.request = -1;
}

void ReaderProcess::finish()
{
    if (channel.request >= 0)
        ::close(channel.request);
    if (channel.answers >= 0)
        ::close(channel.answers);
    if (channel.pid > 0) {
        int status = 0;
        while (::waitpid(channel.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    channel = ReaderChannel();
}

ReaderRecord ReaderProcess::next()
{
    if (answered >= files.size())
        return failure("No file asked for");
    if (channel.pid <= 0) {
        if (launchError == 0 && !spawnReader(channel))
            launchError = errno;
        if (launchError != 0) {
            ++answered;
            return failure(std::string("The media reader could not be started (") +
                           std::strerror(launchError) + ")");
        }
        send(answered);
    }
    ReaderRecord record;
    if (readRecord(channel.answers, record)) {
        ++answered;
        return record;
    }
    // The reader ended without answering for this file: it is this file that
    // stopped it. The files after it get a reader of their own on demand.
    ::kill(channel.pid, SIGKILL);
    finish();
    ++answered;
    return failure("The media reader stopped while reading the file");
}
