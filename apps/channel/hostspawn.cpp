// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "hostspawn.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Zentiq {

std::string installedFilePath(const char* name, const char* installedFromBindir, int accessMode)
{
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return name;
    std::string directory(self, static_cast<std::size_t>(length));
    directory.erase(directory.find_last_of('/') + 1);
    const std::string beside = directory + name;
    if (::access(beside.c_str(), accessMode) == 0)
        return beside;
    return directory + installedFromBindir + "/" + name;
}

std::string helperPath(const char* name)
{
    return installedFilePath(name, ZENTIQ_HELPERS_FROM_BINDIR, X_OK);
}

namespace {

void closeAll(std::initializer_list<int> fds)
{
    for (int fd : fds)
        if (fd >= 0)
            ::close(fd);
}

} // namespace

bool spawnReaderHost(const std::string& program, SpawnedHost& host)
{
    int ends[2] = {-1, -1};
    int diagnostics[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    // Made after the socket pair, so that the file actions below cannot
    // overwrite one of their sources before they copy it, even for a caller
    // started with its standard descriptors closed: the pair takes the two
    // lowest free numbers, so its child end is at least 1 and the pipe's
    // write end at least 3.
    if (::pipe2(diagnostics, O_CLOEXEC) != 0 ||
        ::fcntl(diagnostics[0], F_SETFL, ::fcntl(diagnostics[0], F_GETFL) | O_NONBLOCK) != 0) {
        const int error = errno;
        closeAll({ends[0], ends[1], diagnostics[0], diagnostics[1]});
        errno = error;
        return false;
    }
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    char* environment[] = {nullptr};

    // Each call fails only for want of memory; an action left out would let
    // something of ours through, so then nothing starts.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    int error = posix_spawn_file_actions_init(&actions);
    if (error == 0 && (error = posix_spawnattr_init(&attributes)) != 0)
        posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        closeAll({ends[0], ends[1], diagnostics[0], diagnostics[1]});
        errno = error;
        return false;
    }
    // dup2 clears close-on-exec on the copy it makes.
    const int actionErrors[] = {
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO),
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0),
        posix_spawn_file_actions_adddup2(&actions, diagnostics[1], STDERR_FILENO),
        // Close-on-exec is not enough: a descriptor the caller inherited, or
        // one a library opened without the flag, would survive the exec. This
        // closes them all in the child, between the fork and the exec.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1),
        posix_spawn_file_actions_addchdir_np(&actions, "/"),
    };
    for (int actionError : actionErrors)
        if (error == 0)
            error = actionError;
    // Whatever the caller ignores or blocks (SIGPIPE, say) is the caller's.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    if (error == 0)
        error = posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    closeAll({ends[1], diagnostics[1]});
    if (error != 0) {
        closeAll({ends[0], diagnostics[0]});
        errno = error;
        return false;
    }
    host = {pid, ends[0], diagnostics[0]};
    return true;
}

} // namespace Zentiq
