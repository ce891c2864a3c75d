// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "namespaces.h"

#include "sandbox.h"
#include "systemerror.h"

#include <cerrno>
#include <fcntl.h>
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

// unshare's answers where no user namespace can be made, and why.
const char* namespacesRefused(int error)
{
    switch (error) {
    case EPERM: // a sysctl, a container's filter, a chroot
        return "the system lets this process make no user namespace";
    case ENOSPC:
        return "user.max_user_namespaces is 0";
    case EINVAL:
    case ENOSYS:
        return "the kernel has none";
    case EUSERS: // older kernels' nesting limit
        return "too many user namespaces are nested here";
    }
    return nullptr;
}

constexpr char noEmptyRoot[] =
    "the reader runs without the empty root: the system gives its user namespace no right "
    "to mount";

std::string withoutNamespaces(const char* why)
{
    return std::string("the reader runs without namespaces or the empty root: ") + why;
}

// An empty tmpfs, read-only from the start, mounted over this namespace's
// copy of /proc, becomes the root, and the old root is detached.
bool enterEmptyRoot(std::string& lost, std::string& error)
{
    // EPERM: a security module gives the new user namespace no rights in it
    // (AppArmor's restriction of unprivileged user namespaces does).
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        if (errno == EPERM) {
            lost = noEmptyRoot;
            return true;
        }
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

bool enterNamespaces(bool emptyRoot, std::string& lost, std::string& error)
{
    if (::unshare(namespaceFlags) != 0) {
        const int refusal = errno;
        if (const char* why = namespacesRefused(refusal)) {
            lost = withoutNamespaces(why);
            return true;
        }
        error = withErrno("unshare", refusal);
        return false;
    }
    return !emptyRoot || enterEmptyRoot(lost, error);
}

std::string namespacesRefusal()
{
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return withErrno("pipe", errno);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int step = 0;
        int error = 0;
        if (::unshare(namespaceFlags) != 0) {
            error = errno;
        } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            step = 1;
            error = errno;
        }
        const int said[2] = {step, error};
        ::_exit(::write(report[1], said, sizeof said) == sizeof said ? 0 : 1);
    }
    ::close(report[1]);
    int said[2] = {0, 0};
    const bool told = pid > 0 && ::read(report[0], said, sizeof said) == sizeof said;
    ::close(report[0]);
    if (pid > 0) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (!told)
        return withoutNamespaces("the test of them failed");
    if (said[1] == 0)
        return std::string();
    if (said[0] == 1)
        return said[1] == EPERM ? noEmptyRoot
                                : withoutNamespaces(withErrno("mount", said[1]).c_str());
    const char* why = namespacesRefused(said[1]);
    return withoutNamespaces(why ? why : withErrno("unshare", said[1]).c_str());
}

bool namespacesAvailable()
{
    return namespacesRefusal().empty();
}

} // namespace Zentiq::Sandbox
