// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "namespaces.h"

#include "sandbox.h"
#include "systemerror.h"

#include <cerrno>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Zentiq::Sandbox {

namespace {

// No PID namespace: its first process would have to be a child of the reader,
// and both the parent check and the death signal would then go through that
// middle process; the filter and the empty root keep the other processes out
// of reach anyway.
constexpr int namespaceFlags = CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWIPC | CLONE_NEWNS;

// unshare's answers where no user namespace can be made: EPERM (a sysctl, a
// container's filter, a chroot), ENOSPC (user.max_user_namespaces is 0),
// EINVAL and ENOSYS (a kernel without them), EUSERS (older kernels' nesting
// limit).
bool namespacesRefused(int error)
{
    return error == EPERM || error == ENOSPC || error == EINVAL || error == ENOSYS ||
           error == EUSERS;
}

// An empty tmpfs, read-only from the start, mounted over this namespace's
// copy of /proc, becomes the root, and the old root is detached.
bool enterEmptyRoot(std::string& error)
{
    // EPERM: a security module gives the new user namespace no rights in it
    // (AppArmor's restriction of unprivileged user namespaces does).
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        if (errno == EPERM)
            return true;
        error = withErrno("making the mounts private", errno);
        return false;
    }
    if (::mount("none", "/proc", "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC,
                "size=4k,nr_inodes=1,mode=0555") != 0) {
        error = withErrno("mounting the empty root", errno);
        return false;
    }
    if (::chdir("/proc") != 0) {
        error = withErrno("chdir to the empty root", errno);
        return false;
    }
    // pivot_root(".", ".") stacks the old root on the new one, and detaching
    // it then takes the whole old tree away.
    if (::syscall(SYS_pivot_root, ".", ".") == 0) {
        if (::umount2(".", MNT_DETACH) != 0) {
            error = withErrno("detaching the old root", errno);
            return false;
        }
    } else if (errno != EINVAL || ::chroot(".") != 0) {
        // EINVAL: the old root is the initial ramfs, which cannot be moved.
        error = withErrno("entering the empty root", errno);
        return false;
    }
    if (::chdir("/") != 0) {
        error = withErrno("chdir to /", errno);
        return false;
    }
    return true;
}

} // namespace

bool enterNamespaces(bool emptyRoot, std::string& error)
{
    if (::unshare(namespaceFlags) != 0) {
        if (namespacesRefused(errno))
            return true;
        error = withErrno("unshare", errno);
        return false;
    }
    return !emptyRoot || enterEmptyRoot(error);
}

bool namespacesAvailable()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(::unshare(namespaceFlags) == 0 &&
                        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                    ? 0
                    : 1);
    if (pid < 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Zentiq::Sandbox
