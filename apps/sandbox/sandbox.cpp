// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "sandbox.h"

#include "capabilities.h"
#include "hostpolicy.h"
#include "landlock.h"
#include "namespaces.h"
#include "readerpolicy.h"
#include "resourcelimits.h"
#include "sanitizerpolicy.h"
#include "seccompfilter.h"
#include "systemerror.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace Zentiq::Sandbox {

namespace {

std::vector<std::string> wallsLost;

// Where /proc cannot tell, -1; the filter, synchronised to every thread,
// still holds everywhere then.
int threadCount()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[4096];
    ssize_t size = 0;
    while (size < ssize_t(sizeof text) - 1) {
        const ssize_t got = ::read(fd, text + size, sizeof text - 1 - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += got;
    }
    ::close(fd);
    text[size] = '\0';
    const char* field = std::strstr(text, "\nThreads:");
    if (!field)
        return -1;
    field += std::strlen("\nThreads:");
    while (*field == ' ' || *field == '\t')
        ++field;
    int count = 0;
    for (; *field >= '0' && *field <= '9'; ++field)
        count = count * 10 + (*field - '0');
    return count;
}

// The death signal first, then whether `parent` is still our parent: one that
// dies after the prctl kills us, one that died before shows here, and the
// other order has a window where neither does. Then whether `socketMaker`
// made the socket; no PID namespace, so both pids are of the one we started in.
bool checkParent(int socket, pid_t parent, pid_t socketMaker, std::string& error)
{
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0) {
        error = withErrno("prctl(PR_SET_PDEATHSIG)", errno);
        return false;
    }
    if (::getppid() != parent) {
        error = "the parent, process " + std::to_string(parent) + ", has gone";
        return false;
    }
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        error = withErrno("getsockopt(SO_PEERCRED) on the parent's socket", errno);
        return false;
    }
    if (peer.pid != socketMaker) {
        error = "the socket was made by process " + std::to_string(peer.pid) + ", not by process " +
                std::to_string(socketMaker);
        return false;
    }
    return true;
}

bool loadFilter(Process process, int channel, std::string& error)
{
    SeccompFilter filter;
    loosenForSanitizer(filter, process);
    if (process == Process::Host)
        addHostPolicy(filter, channel);
    else
        addReaderPolicy(filter, channel);
    return filter.load(error);
}

bool enterWalls(Process process, int parentSocket, unsigned walls, std::string& error)
{
    // Landlock limits only the thread that enters it, and a new user
    // namespace is refused to a process of several threads.
    const int threads = threadCount();
    if (threads > 1) {
        error = "the process has " + std::to_string(threads) +
                " threads; the sandbox must be entered before any is started";
        return false;
    }
    // The sanitizer runtime reads /proc and the program's files, which the
    // empty root and Landlock would take away.
    const bool loosened = sandboxIsLoosened();
    wallsLost.clear();
    std::string lost;
    // While /proc is still there, for the OOM killer's order.
    if (process == Process::Host && !limitHostResources(!loosened, error))
        return false;
    if ((walls & Namespaces) && !enterNamespaces(!loosened, lost, error))
        return false;
    if (!lost.empty())
        wallsLost.push_back(std::exchange(lost, std::string()));
    if ((walls & Capabilities) && !dropCapabilities(error))
        return false;
    // After every change of credentials, some of which clear the death signal;
    // the socket's maker must be our parent, else nobody waits for an answer.
    const pid_t parent = ::getppid();
    if (!checkParent(parentSocket, parent, parent, error))
        return false;
    // Before Landlock and the filter, which both need it.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        error = withErrno("prctl(PR_SET_NO_NEW_PRIVS)", errno);
        return false;
    }
    if ((walls & FileAccess) && !loosened && !denyFileAccess(lost, error))
        return false;
    if (!lost.empty())
        wallsLost.push_back(lost);
    return !(walls & CallFilter) || loadFilter(process, parentSocket, error);
}

} // namespace

std::vector<std::string> lostWalls()
{
    return wallsLost;
}

std::vector<std::string> wallsOfThisKernel()
{
    std::vector<std::string> walls;
    const std::string namespaces = namespacesRefusal();
    walls.push_back(namespaces.empty() ? "namespaces with an empty root" : namespaces);
    walls.push_back("no capabilities");
    const std::string landlock = landlockRefusal();
    walls.push_back(landlock.empty() ? "Landlock ABI " + std::to_string(landlockAbi()) : landlock);
    std::uint32_t kill = SECCOMP_RET_KILL_PROCESS;
    walls.push_back(::syscall(SYS_seccomp, SECCOMP_GET_ACTION_AVAIL, 0, &kill) == 0
                        ? "a seccomp filter"
                        : "no seccomp filter: the kernel has none, so no file is read");
    return walls;
}

bool enterSandbox(int parentSocket, std::string& error, unsigned walls)
{
    return enterWalls(Process::Reader, parentSocket, walls, error);
}

bool enterHostSandbox(int parentSocket, std::string& error)
{
    return enterWalls(Process::Host, parentSocket, AllWalls, error);
}

bool enterForkedReader(int socket, pid_t viewer, pid_t host, std::string& error)
{
    // The viewer made this reader's socket pair: a socket from anyone else
    // (another reader's) is not this reader's to answer on.
    return checkParent(socket, host, viewer, error) && limitReaderResources(error) &&
           loadFilter(Process::Reader, socket, error);
}

} // namespace Zentiq::Sandbox
