/*
 * Finds the helper programs from the running executable's own path and starts the reader with a
 * pipe on each side. The caller keeps the write end for paths and the read end for records. The
 * reader's ends are closed here after the spawn, since the answers would otherwise never reach end
 * of stream.
 */
#include "readerspawn.h"

#include <cerrno>
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

std::string helperPath(const char* name)
{
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return name;
    std::string directory(self, static_cast<std::size_t>(length));
    // Keeps the final slash: "/usr/bin/x" becomes "/usr/bin/". Without any slash, npos + 1 wraps
    // to 0 and everything is erased.
    directory.erase(directory.find_last_of('/') + 1);
    const std::string beside = directory + name;
    if (::access(beside.c_str(), X_OK) == 0)
        return beside;
    return directory + ZENTIQ_HELPERS_FROM_BINDIR + "/" + name;
}

bool spawnReader(ReaderChannel& channel)
{
    int request[2];
    int answers[2];
    if (::pipe2(request, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        // Saved because close may change errno, which the caller reads.
        const int error = errno;
        ::close(request[0]);
        ::close(request[1]);
        errno = error;
        return false;
    }
    const std::string program = helperPath("zentiq-fileinfo-reader");
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lose close-on-exec, so they survive into the reader while the
    // original descriptors close.
    posix_spawn_file_actions_adddup2(&actions, request[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(request[0]);
    ::close(answers[1]);
    if (error != 0) {
        ::close(request[1]);
        ::close(answers[0]);
        errno = error;
        return false;
    }
    channel = {pid, request[1], answers[0]};
    return true;
}
