// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerspawn.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

// Finds a helper program from the running program's own place and starts it as a reader.
// spawnReader makes the socket pair and the pipe, gives the child one end of each through file
// actions, and then closes its own copies of those ends, without which the caller would never see
// end of file when the reader exits. The other ends go to the caller with the pid. A failure
// closes what was opened.
extern char** environ;

std::string helperPath(const char* name)
{
    char self[PATH_MAX] = {};
    // readlink adds no terminator, so the length it returns marks the end of the path.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return name;
    std::string directory(self, static_cast<std::size_t>(length));
    // Keeps the slash: "/opt/bin/tool" becomes "/opt/bin/".
    directory.erase(directory.find_last_of('/') + 1);
    const std::string beside = directory + name;
    if (::access(beside.c_str(), X_OK) == 0)
        return beside;
    // This path is not tested, so a helper missing here too shows up when it is started.
    return directory + ZENTIQ_HELPERS_FROM_BINDIR + "/" + name;
}

bool spawnReader(const std::string& program, SpawnedReader& reader)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    // The reader's stderr is a pipe the caller reads once the reader has
    // ended, never the user's terminal.
    int diagnostics[2];
    if (::pipe2(diagnostics, O_CLOEXEC) != 0) {
        // close may change errno, and the caller is to see why pipe2 failed.
        const int error = errno;
        ::close(ends[0]);
        ::close(ends[1]);
        errno = error;
        return false;
    }
    ::fcntl(diagnostics[0], F_SETFL, O_NONBLOCK);
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copy it makes.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, diagnostics[1], STDERR_FILENO);
    // Whatever the caller ignores or blocks (SIGPIPE, say) is the caller's.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // Without these flags posix_spawn ignores both sets.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // The error is returned, not left in errno, so it is put there below after the cleanup.
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    ::close(diagnostics[1]);
    if (error != 0) {
        ::close(ends[0]);
        ::close(diagnostics[0]);
        errno = error;
        return false;
    }
    reader = {pid, ends[0], diagnostics[0]};
    return true;
}
