// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// A process behind exactly the reader host's walls, trying one call, or
// forking a reader that enters its own walls as the host's readers do:
//
//   sandbox-host-probe <channel fd> <reader socket fd> <probe>
//
// Both sockets are its parent's (tst_sandbox, standing in for the viewer).
// Exits 0 when the probe went as it should, 3 when a call to be refused went
// through, 4 when the walls could not be entered, 1 or 2 for wrong results.
#include "sandbox.h"
#include "socketmessage.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/futex.h>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exit codes shared by the probes. A probe of a call that should kill returns NotRefused when it
// gets past the call at all, whatever the call returned.
enum ChildExit : int
{
    Done = 0,
    WrongResult = 1,
    WrongErrno = 2,
    NotRefused = 3,
    NoSandbox = 4,
    SandboxEntered = 5,
};

// Set in main before the probe runs. The probes take no arguments and find their descriptors and
// the viewer's pid here.
int channel = -1;
int readerSocket = -1;
int ownSocket = -1; // made by this process, not by the viewer
pid_t viewer = -1;

// The word equals the expected 0, so the wait sleeps; the loop starts it again after a signal or a
// stray wake. SIGKILL from the parent ends it.
[[noreturn]] void waitForever()
{
    int word = 0;
    for (;;)
        ::syscall(SYS_futex, &word, FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
}

// Waits for the child and leaves its status in the argument. An interrupted wait is repeated;
// another error means there was no such child, and status is then not to be read.
int exitStatusOf(pid_t pid, int& status)
{
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return WrongResult;
    }
    return Done;
}

// The child leaves with 7, a code the probes do not use, so that reading it back shows the status
// came from this child.
int forkAndWait()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(7);
    int status = 0;
    return pid > 0 && exitStatusOf(pid, status) == Done && WIFEXITED(status) &&
                   WEXITSTATUS(status) == 7
               ? Done
               : WrongResult;
}

// The pidfd is taken before the wait: until it is reaped, even a child that has already ended
// keeps its pid. The other way round the pid would name nothing.
int pidfdOfItsReader()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    int status = 0;
    const bool waited = exitStatusOf(pid, status) == Done;
    return process >= 0 && waited ? Done : WrongResult;
}

// The child blocks for good, so an end by SIGKILL can only come from the kill made here.
int killItsReader()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        waitForever();
    int status = 0;
    return ::kill(pid, SIGKILL) == 0 && exitStatusOf(pid, status) == Done && WIFSIGNALED(status) &&
                   WTERMSIG(status) == SIGKILL
               ? Done
               : WrongResult;
}

// Standard error serves as a descriptor that is sure to be open. The one byte goes with it because
// a stream socket carries descriptors along with data.
int sendADescriptorOnTheChannel()
{
    const char byte = 'p';
    const int fd = STDERR_FILENO;
    return Zentiq::SocketMessage::send(channel, &byte, 1, &fd, 1, MSG_NOSIGNAL) == 1 ? Done
                                                                                     : WrongResult;
}

// The same kind of message as on the channel but on the reader's socket, so that the descriptor's
// number is what makes the difference.
int sendOnAnotherSocket()
{
    char byte = 'x';
    iovec part = {&byte, 1};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    ::sendmsg(readerSocket, &message, MSG_NOSIGNAL);
    return NotRefused;
}

// Closing starts at 20, the copy just made, and runs to the highest number, ~0U.
int moveAndCloseDescriptors()
{
    return ::dup2(readerSocket, 20) == 20 && ::syscall(SYS_close_range, 20, ~0U, 0) == 0
               ? Done
               : WrongResult;
}

int deathSignal()
{
    return ::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) == 0 ? Done : WrongResult;
}

// The kernel records the process that made the socket pair, which is the parent; its pid must come
// back from behind the walls.
int peerOfASocket()
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(readerSocket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
                   peer.pid == viewer
               ? Done
               : WrongResult;
}

int lowerItsCpuBound()
{
    const rlimit limit = {100, 100};
    return ::setrlimit(RLIMIT_CPU, &limit) == 0 ? Done : WrongResult;
}

int parentOfItsOwn()
{
    return ::getppid() == viewer ? Done : WrongResult;
}

// A timeout of 0 returns at once. Whether something is waiting does not matter, just that the call
// works.
int pollTheChannel()
{
    pollfd ready = {channel, POLLIN, 0};
    return ::poll(&ready, 1, 0) >= 0 ? Done : WrongResult;
}

// The raw call ends the calling thread alone, whatever the clone flags made of the child.
int quit(void*)
{
    ::syscall(SYS_exit, 0);
    return 0;
}

// glibc's clone() with a stack of its own, so that whatever comes of the
// flags the child cannot run on this stack.
int cloneWith(int flags)
{
    // The top of the block is handed over, since stacks grow downwards.
    static char stack[64 * 1024];
    ::clone(&quit, stack + sizeof stack, flags, nullptr);
    return NotRefused;
}

int socketInet()
{
    ::socket(AF_INET, SOCK_STREAM, 0);
    return NotRefused;
}

int executeTrue()
{
    char program[] = "/bin/true";
    char* const argv[] = {program, nullptr};
    char* const envp[] = {nullptr};
    ::execve(program, argv, envp);
    return NotRefused;
}

int dumpable()
{
    ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    return NotRefused;
}

// A bound of 1 MiB would be felt if the call got through, but the process then ends at once with
// NotRefused.
int lowerItsAddressSpace()
{
    const rlimit limit = {1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_AS, &limit);
    return NotRefused;
}

int limitsOfItsParent()
{
    rlimit limit = {};
    ::prlimit(viewer, RLIMIT_CPU, nullptr, &limit);
    return NotRefused;
}

int typeOfASocket()
{
    int type = 0;
    socklen_t size = sizeof type;
    ::getsockopt(readerSocket, SOL_SOCKET, SO_TYPE, &type, &size);
    return NotRefused;
}

// WNOHANG keeps the call from blocking when it is let through.
int waitWithWaitid()
{
    siginfo_t info = {};
    ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG);
    return NotRefused;
}

int duplicateWithDup3()
{
    ::dup3(readerSocket, 21, O_CLOEXEC);
    return NotRefused;
}

int unshareNamespaces()
{
    ::unshare(CLONE_NEWUSER);
    return NotRefused;
}

int traceItsReader()
{
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    return NotRefused;
}

int openPasswd()
{
    return ::open("/etc/passwd", O_RDONLY | O_CLOEXEC) == -1 && errno == EPERM ? Done : WrongResult;
}

// Signal 0 delivers nothing and just asks for permission, so the parent is unharmed if the call
// succeeds. The error is judged apart from the success, to tell a wrong refusal from none.
int signalItsParent()
{
    if (::kill(viewer, 0) != -1)
        return NotRefused;
    return errno == EPERM ? Done : WrongErrno;
}

// The reader's own entry, in a process the host has just forked: the
// outcome of enterForkedReader as the exit status of the reader.
int forkedReaderOn(int socket, bool hostLeaves)
{
    // Taken before the fork: in the child, getppid would already name the new parent if the host
    // had ended by then.
    const pid_t host = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (hostLeaves) {
            // Waits until the host has exited and the kernel has given this process another
            // parent. 5000 rounds of one millisecond bound it to about five seconds.
            for (int tick = 0; ::getppid() == host; ++tick) {
                if (tick == 5000)
                    ::_exit(WrongResult);
                // Nobody wakes this word, so the wait serves as a sleep of 1000000 nanoseconds.
                int word = 0;
                const timespec moment = {0, 1000000};
                ::syscall(SYS_futex, &word, FUTEX_WAIT_PRIVATE, 0, &moment, nullptr, 0);
            }
        }
        std::string error;
        ::_exit(Zentiq::Sandbox::enterForkedReader(socket, viewer, host, error) ? SandboxEntered
                                                                                : Done);
    }
    if (pid < 0)
        return WrongResult;
    if (hostLeaves) {
        // The orphan is its parent's to wait for, which needs its pid.
        return ::write(channel, &pid, sizeof pid) == sizeof pid ? Done : WrongResult;
    }
    // With the host still there the reader's exit status is passed on as the probe's own; Done
    // then means that the entry was refused.
    int status = 0;
    if (exitStatusOf(pid, status) != Done || !WIFEXITED(status))
        return WrongResult;
    return WEXITSTATUS(status);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    channel = std::atoi(argv[1]);
    readerSocket = std::atoi(argv[2]);
    const std::string probe = argv[3];
    // Read before the walls go up, together with everything else the probes need from outside.
    viewer = ::getppid();
    // This pair is made by the host itself and so carries the host's pid as its peer. It has to
    // exist before the sandbox, behind which the probes expect new sockets to be refused.
    int own[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, own) != 0)
        return WrongResult;
    ownSocket = own[1];
    std::string error;
    if (!Zentiq::Sandbox::enterHostSandbox(channel, error)) {
        const std::string line = "sandbox-host-probe: " + error + "\n";
        (void)!::write(STDERR_FILENO, line.data(), line.size());
        return NoSandbox;
    }
    // Names from the command line and what each one runs. The tests decide from outside whether a
    // probe has to exit or to be killed.
    const struct
    {
        const char* name;
        int (*run)();
    } probes[] = {
        {"fork", forkAndWait},
        {"pidfd", pidfdOfItsReader},
        {"kill", killItsReader},
        {"send-descriptor", sendADescriptorOnTheChannel},
        {"send-elsewhere", sendOnAnotherSocket},
        {"dup2-close-range", moveAndCloseDescriptors},
        {"death-signal", deathSignal},
        {"peer", peerOfASocket},
        {"cpu-bound", lowerItsCpuBound},
        {"getppid", parentOfItsOwn},
        {"poll", pollTheChannel},
        {"clone-thread", [] { return cloneWith(CLONE_VM | CLONE_SIGHAND | CLONE_THREAD); }},
        {"clone-vm", [] { return cloneWith(CLONE_VM | SIGCHLD); }},
        {"clone-files", [] { return cloneWith(CLONE_FILES | SIGCHLD); }},
        {"clone-newuser", [] { return cloneWith(CLONE_NEWUSER | SIGCHLD); }},
        {"clone-newpid", [] { return cloneWith(CLONE_NEWPID | SIGCHLD); }},
        {"clone-parent", [] { return cloneWith(CLONE_PARENT | SIGCHLD); }},
        {"vfork",
         [] {
             if (::syscall(SYS_vfork) == 0)
                 ::_exit(0);
             return int(NotRefused);
         }},
        {"socket", socketInet},
        {"execve", executeTrue},
        {"dumpable", dumpable},
        {"address-space", lowerItsAddressSpace},
        {"parent-limits", limitsOfItsParent},
        {"socket-type", typeOfASocket},
        {"waitid", waitWithWaitid},
        {"dup3", duplicateWithDup3},
        {"unshare", unshareNamespaces},
        {"ptrace", traceItsReader},
        {"open", openPasswd},
        {"signal-parent", signalItsParent},
        {"reader-viewer-socket",
         [] {
             // Entering is the right outcome here, so it is turned into Done. The two rows below
             // pass the result on as it is, because there a refusal is right.
             return forkedReaderOn(readerSocket, false) == SandboxEntered ? int(Done)
                                                                          : int(WrongResult);
         }},
        {"reader-host-socket", [] { return forkedReaderOn(ownSocket, false); }},
        {"reader-host-gone", [] { return forkedReaderOn(readerSocket, true); }},
    };
    for (const auto& entry : probes) {
        if (probe == entry.name)
            return entry.run();
    }
    // A name that is not in the table ends like wrong arguments.
    return 2;
}
