#include "readerprocess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const ReaderName = "zentiq-fileinfo-reader";

// Next to the viewer in a build tree; where the installation puts helper
// programs otherwise, found from the viewer's own place so that an installed
// tree can be moved.
std::string readerPath()
{
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return ReaderName;
    std::string directory(self, static_cast<std::size_t>(length));
    directory.erase(directory.find_last_of('/') + 1);
    const std::string beside = directory + ReaderName;
    if (::access(beside.c_str(), X_OK) == 0)
        return beside;
    return directory + ZENTIQ_READER_FROM_BINDIR;
}

ReaderRecord failure(std::string reason)
{
    ReaderRecord record;
    record.error = std::move(reason);
    return record;
}

} // namespace

ReaderProcess::~ReaderProcess()
{
    // Files nobody will look at any more are not worth waiting for.
    if (child > 0 && answered < files.size())
        ::kill(child, SIGKILL);
    finish();
}

void ReaderProcess::start(std::vector<std::string> paths)
{
    if (child > 0)
        ::kill(child, SIGKILL);
    finish();
    files = std::move(paths);
    answered = 0;
    if (!files.empty())
        spawn(0);
}

bool ReaderProcess::spawn(std::size_t from)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const std::string program = readerPath();
    std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>("--")};
    for (std::size_t i = from; i < files.size(); ++i)
        arguments.push_back(const_cast<char*>(files[i].c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int error =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        errno = error;
        return false;
    }
    child = pid;
    pipe = ends[0];
    return true;
}

void ReaderProcess::finish()
{
    if (pipe >= 0)
        ::close(pipe);
    pipe = -1;
    if (child > 0) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    child = -1;
}

ReaderRecord ReaderProcess::next()
{
    if (answered >= files.size())
        return failure("No file asked for");
    if (pipe < 0 && !spawn(answered)) {
        ++answered;
        return failure(std::string("The media reader could not be started (") +
                       std::strerror(errno) + ")");
    }
    ReaderRecord record;
    if (readRecord(pipe, record)) {
        ++answered;
        return record;
    }
    // The reader ended without answering for this file: it is this file that
    // stopped it. The files after it get a reader of their own on demand.
    ::kill(child, SIGKILL);
    finish();
    ++answered;
    return failure("The media reader stopped while reading the file");
}
