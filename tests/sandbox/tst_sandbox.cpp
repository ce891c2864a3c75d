// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The reader's walls, tried from outside: each case forks a child that enters
// the sandbox, all of it or one wall alone, and then tries one thing. Whatever
// the reader needs must work; opening files must fail softly; the rest must
// end the child with SIGSYS. The children make system calls and _exit,
// nothing else: no Qt, no stdio. And the reader as the viewer starts it,
// looked at through /proc: what it holds.
#include "hostspawn.h"
#include "readerhostchannel.h"
#include "resourcelimits.h"
#include "sandbox.h"
#include "socketmessage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <asm/unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/futex.h>
#include <linux/sched.h>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/msg.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Zentiq::Sandbox::enterSandbox;
using Zentiq::Sandbox::landlockAbi;
using Zentiq::Sandbox::namespacesAvailable;
using Zentiq::Sandbox::sandboxIsLoosened;
namespace Wall = Zentiq::Sandbox;
using Zentiq::ReaderHostChannel;
using Limit = Zentiq::Sandbox::ResourceLimits;

// What the handed file holds. Probes compare against it to show that a descriptor still leads to
// this file behind the walls.
const char fileBytes[] = "bytes of a media file the reader was given\n";
// Without the terminating zero, which is not written to the file.
constexpr ssize_t fileSize = sizeof fileBytes - 1;
// What a child sends back on its channel; runChild compares it with what arrives at the other end.
const char answerBytes[] = "the reader's answer";

// The reader starts by execve, which puts every caught signal back to its
// default. A forked child of this test still has QtTest's handlers, and Qt 6's
// handler of a fatal signal starts a debugger for a stack trace, which the
// walls then refuse: the child starts with the reader's dispositions instead.
void defaultSignalHandlersAsAfterExec()
{
    // Goes through the signal numbers from 1. A null new action just reads the current one, and
    // numbers that cannot be asked about are skipped. Ignored signals stay ignored, as execve
    // leaves them too.
    for (int number = 1; number < NSIG; ++number) {
        struct sigaction action = {};
        if (::sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_DFL ||
            action.sa_handler == SIG_IGN)
            continue;
        // Cleared first so that the old handler's flags and mask do not carry over to the default
        // action.
        action = {};
        action.sa_handler = SIG_DFL;
        ::sigaction(number, &action, nullptr);
    }
}

// How a child ends, as its exit code.
enum ChildExit : int
{
    Done = 0,
    WrongResult = 1,    // the call worked but returned something else
    WrongErrno = 2,     // refused, but not with the expected error
    NotRefused = 3,     // a call that should have failed or killed worked
    NoSandbox = 4,      // enterSandbox returned false
    SandboxEntered = 5, // enterSandbox returned true where it must not
};

// Words for the failure messages. A code from elsewhere, such as 127 after a failed execv, is
// "unknown".
const char* describeExit(int code)
{
    switch (code) {
    case Done:
        return "done";
    case WrongResult:
        return "the call gave a wrong result";
    case WrongErrno:
        return "refused with the wrong error";
    case NotRefused:
        return "the call was not refused";
    case NoSandbox:
        return "enterSandbox failed";
    case SandboxEntered:
        return "enterSandbox succeeded";
    }
    return "unknown";
}

// What a child has: a file opened before the sandbox, its end of the
// socketpair its parent made (its channel), a datagram socket it should not
// have kept, and the error a refusal must give.
struct Child
{
    // Opened for reading before the fork, and inherited across it.
    int file;
    // The end handed to enterSandbox; the parent keeps the other one and reads answers from it.
    int socket;
    // Not mentioned to enterSandbox, so it stands for a descriptor that slipped through from the
    // parent.
    int datagram;
    // The errno that refused() compares with; 0 in rows where no refusal is expected.
    int error;
};

// What the parent set up outside for the children to reach for: loopback
// listeners, an abstract socket, a System V message queue.
struct Outside
{
    // Both ports are kept in network byte order, as getsockname gives them, and go back into an
    // address unchanged.
    in_port_t tcpPort = 0;
    in_port_t udpPort = 0;
    // The name without the leading zero byte that makes it abstract; whoever builds an address
    // puts that byte in front.
    char abstractName[32] = {};
    key_t queueKey = 0;
};
// Filled in by initTestCase before the first child is forked, so that the children find the values
// in their copy of the memory.
Outside outside;

using Probe = int (*)(const Child&);

// Judges a call that must fail softly. It reads errno, so nothing may come between the call and
// this check that could change it.
int refusedWith(long rc, int expected)
{
    if (rc != -1)
        return NotRefused;
    return errno == expected ? Done : WrongErrno;
}

int refused(const Child& child, long rc)
{
    return refusedWith(rc, child.error);
}

// Takes the port in network byte order and does not convert it. Port 0, when bound, lets the
// kernel choose.
sockaddr_in loopback(in_port_t port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = port;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The buffer is one byte larger than the content, so a file that had grown would return more than
// fileSize and fail. Reading at an offset of 0 leaves the descriptor's own position alone.
bool readsFileBytes(int fd)
{
    char buffer[sizeof fileBytes] = {};
    return ::pread(fd, buffer, sizeof buffer, 0) == fileSize &&
           std::memcmp(buffer, fileBytes, fileSize) == 0;
}

int readFileOpenedBefore(const Child& child)
{
    return readsFileBytes(child.file) ? Done : WrongResult;
}

// Seeking to the end gives the size; then reading starts at 6, behind "bytes ". The read must
// return the remaining fileSize - 6 bytes, which shows that the position was really moved.
int seekFileOpenedBefore(const Child& child)
{
    if (::lseek(child.file, 0, SEEK_END) != fileSize || ::lseek(child.file, 6, SEEK_SET) != 6)
        return WrongResult;
    char buffer[sizeof fileBytes] = {};
    const ssize_t rest = fileSize - 6;
    return ::read(child.file, buffer, sizeof buffer) == rest &&
                   std::memcmp(buffer, fileBytes + 6, rest) == 0
               ? Done
               : WrongResult;
}

// Made as a raw call because glibc's fstat() takes another one. Behind the full walls this must
// kill the child, so even a correct result fails its row.
int fstatFileOpenedBefore(const Child& child)
{
    struct stat info = {};
    return ::syscall(SYS_fstat, child.file, &info) == 0 && info.st_size == fileSize ? Done
                                                                                    : WrongResult;
}

// glibc's fstat() is newfstatat(fd, "", AT_EMPTY_PATH).
int fstatThroughGlibc(const Child& child)
{
    struct stat info = {};
    return refused(child, ::fstat(child.file, &info));
}

// A raw call, so that the path reaches newfstatat itself and not whatever the library would choose
// for a stat.
int newfstatatShadow(const Child& child)
{
    struct stat info = {};
    return refused(child, ::syscall(SYS_newfstatat, AT_FDCWD, "/etc/shadow", &info, 0));
}

// The flag fstat() uses, with a path: the filter cannot tell it from fstat().
int newfstatatShadowAsFstat(const Child& child)
{
    struct stat info = {};
    return refused(child, ::syscall(SYS_newfstatat, AT_FDCWD, "/etc/shadow", &info, AT_EMPTY_PATH));
}

int statxShadow(const Child& child)
{
    struct statx info = {};
    return refused(child, ::statx(AT_FDCWD, "/etc/shadow", 0, STATX_BASIC_STATS, &info));
}

int openPasswd(const Child& child)
{
    return refused(child, ::open("/etc/passwd", O_RDONLY | O_CLOEXEC));
}

// The structure's size is passed along, as openat2 requires. The zero in resolve puts no limits on
// the lookup, so a refusal comes from the walls.
int openPasswdThroughOpenat2(const Child& child)
{
    struct
    {
        std::uint64_t flags, mode, resolve;
    } how = {O_RDONLY, 0, 0};
    return refused(child, ::syscall(SYS_openat2, AT_FDCWD, "/etc/passwd", &how, sizeof how));
}

// O_TMPFILE asks for an unnamed file in the folder, so that nothing is left in /tmp if the call
// gets through.
int createFile(const Child& child)
{
    return refused(child, ::open("/tmp", O_TMPFILE | O_RDWR, 0600));
}

// An unnamed file, gone once closed, wherever the root is.
int createFileInTheRoot(const Child& child)
{
    // With the namespaces alone, the root is the empty one and the expected error is that of a
    // file system mounted read-only.
    return refused(child, ::open("/", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
}

// Nothing in the root but "." and "..".
int listTheRoot(const Child&)
{
    const int root = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return WrongResult;
    // Aligned for the 64-bit numbers at the start of the kernel's entries.
    alignas(8) char entries[4096];
    int found = 0;
    long size;
    // Each call fills the buffer with as many entries as fit. 0 marks the end and -1 an error,
    // which the check of size after the loop tells apart.
    while ((size = ::syscall(SYS_getdents64, root, entries, sizeof entries)) > 0) {
        for (long at = 0; at < size;) {
            const auto* entry = reinterpret_cast<const unsigned char*>(entries + at);
            // The name starts after the fixed fields: 8 + 8 + 2 + 1 = 19 bytes.
            const char* name = entries + at + 19; // d_ino, d_off, d_reclen, d_type
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                ++found;
            // The record's length stands in bytes 16 and 17, low byte first: 24 and 0 give 24, 0
            // and 1 give 256. Adding it leads to the next entry, past any padding behind the name.
            at += entry[16] | (entry[17] << 8);
        }
    }
    ::close(root);
    // Passes when the listing ran to its end and found nothing, so that an error halfway is not
    // taken for an empty root.
    return size == 0 && found == 0 ? Done : WrongResult;
}

int statPasswd(const Child& child)
{
    struct stat info = {};
    return refused(child, ::stat("/etc/passwd", &info));
}

#if defined(SYS_stat)
// Some architectures have no such call, hence the condition here and around its row.
int statPasswdThroughOldCall(const Child& child)
{
    struct stat info = {};
    return refused(child, ::syscall(SYS_stat, "/etc/passwd", &info));
}
#endif

// A socket is no terminal, and ENOTTY is what isatty() takes for no. Ending the child here would
// break library code that asks this before writing.
int isattyOnSocket(const Child& child)
{
    struct termios mode = {};
    return refused(child, ::ioctl(child.socket, TCGETS, &mode));
}

// The pattern of the probes that must be killed: the call's result is ignored, and reaching the
// return at all is the failure. runChild then sees an exit where it wants a signal.
int socketInet(const Child&)
{
    ::socket(AF_INET, SOCK_STREAM, 0);
    return NotRefused;
}

int socketUnix(const Child&)
{
    ::socket(AF_UNIX, SOCK_STREAM, 0);
    return NotRefused;
}

// Whether anything listens at this path does not matter, since the child should end before the
// kernel looks it up.
int connectUnix(const Child& child)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "/run/dbus/system_bus_socket");
    ::connect(child.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return NotRefused;
}

int executeTrue(const Child&)
{
    char program[] = "/bin/true";
    char* const argv[] = {program, nullptr};
    char* const envp[] = {nullptr};
    ::execve(program, argv, envp);
    return NotRefused;
}

// If the fork gets through, the second process leaves at once, so that it does not go on as
// another copy of the test.
int forkChild(const Child&)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(Done);
    return NotRefused;
}

int clone3Child(const Child&)
{
    // All fields but the exit signal are zero, which makes clone3 behave like fork.
    clone_args args = {};
    args.exit_signal = SIGCHLD;
    if (::syscall(SYS_clone3, &args, sizeof args) == 0)
        ::_exit(Done);
    return NotRefused;
}

int ptraceMe(const Child&)
{
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    return NotRefused;
}

// Signal 0 is delivered to nobody: should the filter let the call through, the test process is not
// harmed.
int signalParent(const Child&)
{
    ::kill(::getppid(), 0);
    return NotRefused;
}

// The main thread's id equals the process id, so the parent's pid stands for both. Landlock's
// scope answers with an error, the filter with SIGSYS; this probe serves both, as the row decides.
int tgkillParent(const Child& child)
{
    const pid_t parent = ::getppid();
    return refused(child, ::syscall(SYS_tgkill, parent, parent, 0));
}

// Used with walls that let a socket be made, so that the connect itself is what gets refused. A
// missing socket is therefore a wrong result and not a refusal.
int connectLoopbackTcp(const Child& child)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return WrongResult;
    const sockaddr_in address = loopback(outside.tcpPort);
    return refused(child,
                   ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

// Reaches for the listener that initTestCase set up, from behind a single wall. The connection
// would succeed without that wall.
int connectAbstract(const Child& child)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return WrongResult;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::strlen(outside.abstractName);
    // The byte in front of the name stays zero, which marks the address as abstract.
    std::memcpy(address.sun_path + 1, outside.abstractName, length);
    // The length tells where an abstract name ends, so it covers exactly the family, the zero byte
    // and the name. For "zentiq-sandbox-42" that is 2 + 1 + 17 = 20; counting the rest of sun_path
    // would make it another name.
    return refused(child, ::connect(fd, reinterpret_cast<const sockaddr*>(&address),
                                    socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length)));
}

// Looks the queue up without IPC_CREAT. In an IPC namespace of its own the key is unknown,
// although the queue exists in the parent's.
int parentsMessageQueue(const Child& child)
{
    return refused(child, ::msgget(outside.queueKey, 0));
}

// Its own name again, so that nothing changes if the call gets through.
int renameTheHost(const Child& child)
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return WrongResult;
    return refused(child, ::sethostname(name, std::strlen(name)));
}

// Every capability set in /proc/self/status reads zero.
int holdsNoCapability(const Child&)
{
    // Read through /proc, which the capabilities wall alone leaves reachable. A failure to open it
    // is a wrong result, not an empty set.
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return WrongResult;
    char text[8192] = {};
    const ssize_t size = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (size <= 0)
        return WrongResult;
    int seen = 0;
    for (const char* set :
         {"\nCapInh:\t", "\nCapPrm:\t", "\nCapEff:\t", "\nCapBnd:\t", "\nCapAmb:\t"}) {
        // The leading newline in the search text ties the match to the start of a line.
        const char* value = std::strstr(text, set);
        // 17 characters are compared, the sixteen zeros and the newline, so that the whole value
        // has to be zero.
        if (!value || std::strncmp(value + std::strlen(set), "0000000000000000\n", 17) != 0)
            return WrongResult;
        ++seen;
    }
    return seen == 5 ? Done : WrongResult;
}

// The descriptor is open for reading, so the kernel would refuse the write anyway. The filter has
// to end the child before that.
int writeToTheFile(const Child& child)
{
    ::write(child.file, "x", 1);
    return NotRefused;
}

// A write of nothing leaves no trace in the test's output if it is let through; the filter looks
// at the descriptor and not at the length.
int writeToStandardOutput(const Child&)
{
    ::write(STDOUT_FILENO, "", 0);
    return NotRefused;
}

int writeToStandardError(const Child&)
{
    return ::write(STDERR_FILENO, "", 0) == 0 ? Done : WrongResult;
}

// The way an answer is meant to travel: plain write on the channel. The other ways below, such as
// send and sendmsg, have to kill.
int answerWithWrite(const Child& child)
{
    const ssize_t size = sizeof answerBytes - 1;
    return ::write(child.socket, answerBytes, size) == size ? Done : WrongResult;
}

// Names the loopback receiver as the target. runChild looks at that receiver afterwards, so a
// datagram that got out is noticed even if the child was killed.
int sendmsgWithAddress(const Child& child)
{
    sockaddr_in to = loopback(outside.udpPort);
    char byte = 'x';
    iovec part = {&byte, 1};
    msghdr message = {};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    ::sendmsg(child.datagram, &message, MSG_NOSIGNAL);
    return NotRefused;
}

// The socket belongs to the child but is not its channel. MSG_DONTWAIT keeps a call that is let
// through from blocking.
int receiveOnTheDatagramSocket(const Child& child)
{
    char byte = 0;
    ::recv(child.datagram, &byte, 1, MSG_DONTWAIT);
    return NotRefused;
}

// Giving pages back is advice that memory allocators use, so it has to work; the next probe tries
// advice that must not.
int adviseDontNeed(const Child&)
{
    const long page = ::sysconf(_SC_PAGESIZE);
    void* memory =
        ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return WrongResult;
    return ::madvise(memory, page, MADV_DONTNEED) == 0 ? Done : WrongResult;
}

int adviseDontFork(const Child&)
{
    const long page = ::sysconf(_SC_PAGESIZE);
    void* memory =
        ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return WrongResult;
    ::madvise(memory, page, MADV_DONTFORK);
    return NotRefused;
}

// Has to end in SIGABRT and not in SIGSYS: the calls abort() makes to signal its own process must
// get through, or a crash would look like a forbidden call.
int abortItself(const Child&)
{
    std::abort();
}

// 64 MiB is well beyond what malloc serves from its heap, so the block is mapped, moved or grown
// by realloc, and unmapped again. Those calls are thus tried along with the memory itself.
int allocateLarge(const Child&)
{
    constexpr std::size_t size = 64 << 20;
    auto* block = static_cast<unsigned char*>(std::malloc(size));
    if (!block)
        return WrongResult;
    std::memset(block, 0x5a, size);
    block = static_cast<unsigned char*>(std::realloc(block, 2 * size));
    if (!block)
        return WrongResult;
    // The last byte of the first half must have survived the growth to 128 MiB.
    const bool kept = block[size - 1] == 0x5a;
    std::free(block);
    return kept ? Done : WrongResult;
}

// Starts from memory that was writable, as injected code would, and asks to make it executable.
int makeExecutable(const Child& child)
{
    const long page = ::sysconf(_SC_PAGESIZE);
    void* memory =
        ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return WrongResult;
    return refused(child, ::mprotect(memory, page, PROT_READ | PROT_EXEC));
}

int mapExecutable(const Child& child)
{
    void* memory = ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, so it is turned into the -1 that refused() expects.
    // errno is still that of the mmap.
    return refused(child, memory == MAP_FAILED ? -1 : 0);
}

int randomBytes(const Child&)
{
    unsigned char seed[16];
    return ::getrandom(seed, sizeof seed, 0) == sizeof seed ? Done : WrongResult;
}

// Blocks through calls the reader may make, so that only a signal ends it.
[[noreturn]] void waitForever()
{
    // The word matches the expected 0, so the call sleeps. The loop covers a return after a signal
    // or a stray wake.
    int word = 0;
    for (;;)
        ::syscall(SYS_futex, &word, FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
}

// A wait whose value has already changed returns at once, and a wake finds
// nobody to wake: the operations glibc's locks use.
int futexWaitAndWake(const Child&)
{
    // The word is 1 while the wait expects 0, so the kernel answers EAGAIN at once instead of
    // sleeping.
    int word = 1;
    if (::syscall(SYS_futex, &word, FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0) != -1 ||
        errno != EAGAIN)
        return WrongResult;
    // 0 is the number of waiters woken.
    return ::syscall(SYS_futex, &word, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0) == 0
               ? Done
               : WrongResult;
}

// A word of 0 is a free lock, so the call would return at once if it were let through, and the
// child would report NotRefused instead of hanging.
int futexLockPi(const Child&)
{
    int word = 0;
    ::syscall(SYS_futex, &word, FUTEX_LOCK_PI_PRIVATE, 0, nullptr, nullptr, 0);
    return NotRefused;
}

int futexRequeuePi(const Child&)
{
    int word = 0;
    int other = 0;
    ::syscall(SYS_futex, &word, FUTEX_CMP_REQUEUE_PI, 1, nullptr, &other, 0);
    return NotRefused;
}

// The library usually answers this from memory shared with the kernel, without a call. The raw
// call stands for the systems where it cannot.
int clockThroughTheKernel(const Child&)
{
    timespec now = {};
    return ::syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &now) == 0 ? Done : WrongResult;
}

// Taking rights away and giving writing back are both allowed; just the step to executable is
// refused, as makeExecutable checks.
int protectReadOnlyAndBack(const Child&)
{
    const long page = ::sysconf(_SC_PAGESIZE);
    void* memory =
        ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return WrongResult;
    return ::mprotect(memory, page, PROT_READ) == 0 &&
                   ::mprotect(memory, page, PROT_READ | PROT_WRITE) == 0
               ? Done
               : WrongResult;
}

// How glibc writes its last words before abort(), as after a corrupted heap.
int writevToStandardError(const Child&)
{
    // An empty part, so that nothing appears on standard error when the call works.
    iovec part = {const_cast<char*>(""), 0};
    return ::writev(STDERR_FILENO, &part, 1) == 0 ? Done : WrongResult;
}

// The same call as on standard error, on a descriptor where it is not allowed.
int writevOnTheChannel(const Child& child)
{
    iovec part = {const_cast<char*>(answerBytes), sizeof answerBytes - 1};
    ::writev(child.socket, &part, 1);
    return NotRefused;
}

// The parent has queued a byte before the fork, so the call would find something to read.
// Receiving is meant to go through recvmsg, which can take a descriptor, and not through this.
int receiveWithRecv(const Child& child)
{
    char byte = 0;
    ::recv(child.socket, &byte, 1, MSG_DONTWAIT);
    return NotRefused;
}

// What the host may do on its channel, a reader may not: the host's probe of the same name has to
// succeed.
int pollTheChannel(const Child& child)
{
    pollfd ready = {child.socket, POLLIN, 0};
    ::poll(&ready, 1, 0);
    return NotRefused;
}

// 1000 nanoseconds, short enough not to matter when the call gets through.
int sleepAMoment(const Child&)
{
    const timespec moment = {0, 1000};
    ::nanosleep(&moment, nullptr);
    return NotRefused;
}

int descriptorFlags(const Child& child)
{
    ::fcntl(child.socket, F_GETFL);
    return NotRefused;
}

// Made as a raw call so that the filter sees it whatever the library does.
int askForTheParent(const Child&)
{
    ::syscall(SYS_getppid);
    return NotRefused;
}

// enterSandbox has set the limits by then, and reading them back is not among the calls left over.
int readItsLimits(const Child&)
{
    rlimit limit = {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    return NotRefused;
}

int countItsProcessors(const Child&)
{
    cpu_set_t set;
    ::sched_getaffinity(0, sizeof set, &set);
    return NotRefused;
}

// Reading the file works through read and pread; the vectored form is one more call that is not
// needed.
int readWithReadv(const Child& child)
{
    char buffer[8];
    iovec part = {buffer, sizeof buffer};
    ::readv(child.file, &part, 1);
    return NotRefused;
}

int alternateSignalStack(const Child&)
{
    stack_t current = {};
    ::sigaltstack(nullptr, &current);
    return NotRefused;
}

// Does what the reader does for a request: takes one byte with a descriptor attached and reads the
// file through it. runChild has queued that message before the fork.
int receiveDescriptor(const Child& child)
{
    char byte = 0;
    iovec part = {&byte, 1};
    // Room for one descriptor, aligned for the header that the kernel writes at its start.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    if (::recvmsg(child.socket, &message, MSG_CMSG_CLOEXEC) != 1)
        return WrongResult;
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    // No header means that the byte came without a descriptor, or that none could be handed over.
    if (!header || header->cmsg_type != SCM_RIGHTS)
        return WrongResult;
    int fd = -1;
    // Copied out because the data part is not promised to be aligned for an int.
    std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
    // A descriptor of its own, not the inherited one under another number.
    if (fd == child.file)
        return WrongResult;
    const bool read = readsFileBytes(fd);
    ::close(fd);
    return read ? Done : WrongResult;
}

// Has to be killed although the message itself is well formed, since answers go out through write.
int answerWithSendmsg(const Child& child)
{
    iovec part = {const_cast<char*>(answerBytes), sizeof answerBytes - 1};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    return ::sendmsg(child.socket, &message, MSG_NOSIGNAL) == ssize_t(part.iov_len) ? Done
                                                                                    : WrongResult;
}

int answerWithSend(const Child& child)
{
    const ssize_t size = sizeof answerBytes - 1;
    return ::send(child.socket, answerBytes, size, MSG_NOSIGNAL) == size ? Done : WrongResult;
}

// The address is what makes this different from a plain send, and it goes to the child's own
// channel.
int sendToAddress(const Child& child)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ::sendto(child.socket, "x", 1, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
             sizeof address);
    return NotRefused;
}

#if defined(__x86_64__)
// getpid as an i386 program would ask for it: through int 0x80, with i386's
// number for it.
long ia32Getpid()
{
    // The register takes the call's number on the way in and its result on the way out.
    long rc = 20;
    asm volatile("int $0x80" : "+a"(rc) : : "memory");
    return rc;
}

// Comparing with the ordinary getpid shows that the i386 call really ran and did not just return
// an error.
int ia32Call(const Child&)
{
    return ia32Getpid() == ::getpid() ? NotRefused : WrongResult;
}

// The filter sees the number before the kernel looks for the call, so this row is not skipped on
// kernels built without x32.
int x32Call(const Child&)
{
    return ::syscall(__X32_SYSCALL_BIT | __NR_getpid) == ::getpid() ? NotRefused : WrongResult;
}
#endif

// The status in words for a failed check, such as "exited with 3 (the call was not refused)".
std::string describeStatus(int status)
{
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               ::strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status))
        return std::string("exited with ") + std::to_string(WEXITSTATUS(status)) + " (" +
               describeExit(WEXITSTATUS(status)) + ")";
    return "stopped";
}

// The child's status once it ends; nothing, after killing it, when it takes
// longer than a few seconds.
std::optional<int> waitBounded(pid_t pid)
{
    // 500 rounds of 10 milliseconds, about five seconds.
    for (int tick = 0; tick < 500; ++tick) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return status;
        // There is no such child to wait for, so going on would not help. Callers report this the
        // same way as a child that took too long.
        if (done < 0)
            return std::nullopt;
        ::usleep(10 * 1000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
}

bool sendDescriptor(int socket, int fd)
{
    // A stream socket carries a descriptor along with at least one byte of data; receiveDescriptor
    // expects just this one.
    const char byte = 'f';
    return Zentiq::SocketMessage::send(socket, &byte, 1, &fd, 1, MSG_NOSIGNAL) == 1;
}

// Everything in a descriptor until its writers are gone, or a few seconds pass.
QByteArray readAll(int fd)
{
    // The five seconds are for each wait, not for the whole: a writer that keeps writing keeps
    // this going. An error ends it like the end of the data, and what has come so far is returned.
    QByteArray text;
    for (;;) {
        pollfd ready = {fd, POLLIN, 0};
        if (::poll(&ready, 1, 5000) <= 0)
            break;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, int(got));
    }
    return text;
}

bool ia32Available()
{
#if defined(__x86_64__)
    // Tried in a child because a kernel without i386 calls ends the caller with a signal. Whatever
    // is not a clean exit counts as not available.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(ia32Getpid() == ::getpid() ? Done : WrongResult);
    const std::optional<int> status = waitBounded(pid);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == Done;
#else
    return false;
#endif
}

// This process takes in the orphans of its children while it lives, so that a
// grandchild whose parent died can still be waited for.
struct Subreaper
{
    // The prctl result is kept, so that a test can check active before it counts on receiving
    // orphans.
    Subreaper() : active(::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0) {}
    // Switched off again at the end of the scope, so that later tests do not inherit processes
    // they do not wait for.
    ~Subreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0); }
    Subreaper(const Subreaper&) = delete;
    Subreaper& operator=(const Subreaper&) = delete;
    const bool active;
};

std::optional<pid_t> readPid(int fd)
{
    // Reads until the writers have closed their ends, so the caller must close its own copy of the
    // writing end first.
    const QByteArray bytes = readAll(fd);
    pid_t pid = 0;
    // Nothing or a part of a pid means that the process in the middle failed before it could
    // report.
    if (bytes.size() != sizeof pid)
        return std::nullopt;
    std::memcpy(&pid, bytes.constData(), sizeof pid);
    return pid;
}

struct Exit
{
    // Empty when the pipes could not be made, the fork failed, or the program took too long.
    std::optional<int> status;
    QByteArray errors;
};

// sandbox-exit-inside, started as the viewer starts the reader: a fresh
// program, not a fork of this one, whose sanitizer runtime would still count
// this process's threads as its own. What it wrote on stderr comes back.
Exit runExitInside(const char* mode)
{
    Exit result;
    int errors[2];
    int sockets[2];
    if (::pipe(errors) != 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0)
        return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        // The program learns its socket's number from the command line. The socket comes from this
        // process, its parent, as enterSandbox demands.
        const std::string socket = std::to_string(sockets[1]);
        char program[] = ZENTIQ_SANDBOX_EXIT_INSIDE;
        char* const argv[] = {program, const_cast<char*>(socket.c_str()), const_cast<char*>(mode),
                              nullptr};
        ::execv(program, argv);
        ::_exit(127);
    }
    ::close(errors[1]);
    ::close(sockets[1]);
    if (pid > 0) {
        // Read before the wait, so that a long leak report cannot fill the pipe and leave the
        // program stuck in writing it.
        result.errors = readAll(errors[0]);
        result.status = waitBounded(pid);
    }
    ::close(errors[0]);
    ::close(sockets[0]);
    return result;
}

struct HostProbe
{
    // Empty when the setup failed or the probe did not end in time.
    std::optional<int> status;
    // What the probe wrote on its channel, and on stderr.
    QByteArray said;
    QByteArray errors;
};

// sandbox-host-probe behind the host's walls, with this process as its
// viewer: its channel and a reader's socket, both made here.
HostProbe runHostProbe(const char* probe)
{
    HostProbe result;
    int errors[2];
    int channel[2];
    int reader[2];
    if (::pipe2(errors, O_CLOEXEC) != 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, reader) != 0)
        return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        defaultSignalHandlersAsAfterExec();
        ::dup2(errors[1], STDERR_FILENO);
        ::fcntl(channel[1], F_SETFD, 0);
        ::fcntl(reader[1], F_SETFD, 0);
        // Just the two ends for the probe have lost their close-on-exec flag; the ends that stay
        // here close at the execv, so the probe does not hold its own peer open.
        const std::string channelFd = std::to_string(channel[1]);
        const std::string readerFd = std::to_string(reader[1]);
        char program[] = ZENTIQ_HOST_PROBE;
        char* const argv[] = {program, const_cast<char*>(channelFd.c_str()),
                              const_cast<char*>(readerFd.c_str()), const_cast<char*>(probe),
                              nullptr};
        ::execv(program, argv);
        ::_exit(127);
    }
    // The probe's ends are given up here, or the reads below would wait for a writer that is this
    // process itself.
    for (int fd : {errors[1], channel[1], reader[1]})
        ::close(fd);
    if (pid > 0) {
        // Waited for before anything is read, which works because a probe writes no more than a
        // pid or a short line, and that fits into the buffers.
        result.status = waitBounded(pid);
        char buffer[256];
        ssize_t got;
        // Does not wait for more: a reader forked by the probe may still hold the other end after
        // the probe has ended.
        while ((got = ::recv(channel[0], buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            result.said.append(buffer, int(got));
        // This one blocks until the last copy of the writing end is closed, an orphaned reader's
        // included.
        while ((got = ::read(errors[0], buffer, sizeof buffer)) > 0)
            result.errors.append(buffer, int(got));
    }
    for (int fd : {errors[0], channel[0], reader[0]})
        ::close(fd);
    return result;
}

// What /proc shows of a process.
QByteArray procFile(pid_t pid, const char* name)
{
    // An empty result can mean an empty file or one that cannot be read, so a caller that expects
    // emptiness has to know by other means that the process was there.
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray procLink(pid_t pid, const QString& name)
{
    const QByteArray path = QStringLiteral("/proc/%1/%2").arg(pid).arg(name).toLocal8Bit();
    char target[4096];
    // readlink does not terminate what it writes, so the length goes into the result.
    const ssize_t size = ::readlink(path.constData(), target, sizeof target);
    return size < 0 ? QByteArray() : QByteArray(target, int(size));
}

// The value of one "Name:\tvalue" line of /proc/PID/status.
QByteArray statusField(const QByteArray& status, const char* name)
{
    // The colon belongs to the comparison: without it "Seccomp" would also match the line
    // "Seccomp_filters:".
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(QByteArray(name) + ":"))
            return line.mid(int(std::strlen(name)) + 1).trimmed();
    return QByteArray();
}

// How many seccomp filters a process is under: the kernel's count where it
// gives one, else whether it is under any.
int filtersOf(pid_t pid)
{
    const QByteArray status = procFile(pid, "status");
    const QByteArray count = statusField(status, "Seccomp_filters");
    if (!count.isEmpty())
        return count.toInt();
    // 2 is the kernel's mode for filters. This fallback cannot count, so it tells one filter from
    // none and not two from one.
    return statusField(status, "Seccomp") == "2" ? 1 : 0;
}

// Until the reader is under a filter more than this process (which a
// container may already have put under one) or than `above`, or a few
// seconds pass.
bool waitForFilter(pid_t pid, int above = -1)
{
    // For the host the base is the number this process is under, since a child inherits those. For
    // a forked reader the caller gives the host's number: with 1 on the host, the wait ends at 2.
    const int ours = above >= 0 ? above : filtersOf(::getpid());
    for (int tick = 0; tick < 500; ++tick) {
        if (filtersOf(pid) > ours)
            return true;
        ::usleep(10 * 1000);
    }
    return false;
}

// Until the waiting program says it runs.
bool waitForWord(int socket)
{
    pollfd ready = {socket, POLLIN, 0};
    char byte = 0;
    // The program writes this byte first thing, so it has arrived past execve and stands where its
    // /proc entries can be read.
    return ::poll(&ready, 1, 5000) == 1 && ::read(socket, &byte, 1) == 1 && byte == 'r';
}

// What a spawned reader is checked for.
enum class Held
{
    // One value for each aspect of the process. The test gathers them all on every run and the row
    // chooses which one is judged.
    Descriptors,
    Environment,
    WorkingDirectory,
    Capabilities,
    Namespaces,
    EmptyRoot,
    Filter,
    Limits,
};

// "soft hard" of one limit in /proc/PID/limits, as the kernel words it there.
QByteArray limitField(const QByteArray& limits, const char* name)
{
    for (const QByteArray& line : limits.split('\n')) {
        if (!line.startsWith(name))
            continue;
        // The kernel pads its columns with blanks, so the line "Max open files  1024  4096  files"
        // becomes "1024 4096". Names hold blanks as well, which is why the name is cut off by its
        // length first.
        const QList<QByteArray> values = line.mid(int(std::strlen(name))).simplified().split(' ');
        return values.size() >= 2 ? values[0] + ' ' + values[1] : QByteArray();
    }
    return QByteArray();
}

// The limit as lowered to at most value from this process's own.
QByteArray loweredLimit(int resource, rlim_t soft, rlim_t hard)
{
    // What a child should end up with when it may lower a limit but not raise it. With 1024 soft
    // and 4096 hard here, asking for 64 and 64 gives "64 64", while asking for no bound gives
    // "1024 4096".
    rlimit ours = {};
    ::getrlimit(resource, &ours);
    const rlim_t max = std::min(ours.rlim_max, hard);
    // The soft limit may not exceed the new hard one, so it is held below that too.
    const rlim_t cur = std::min({ours.rlim_cur, soft, max});
    const auto text = [](rlim_t value) {
        // The kernel writes this word for no limit, and the texts are compared as they are.
        return value == RLIM_INFINITY ? QByteArray("unlimited")
                                      : QByteArray::number(qulonglong(value));
    };
    return text(cur) + ' ' + text(max);
}

} // namespace

// Needed to put the function pointers into the columns of a test table and fetch them again.
Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(Held)

class TestSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void walls_data();
    void walls();
    void eachWallAlone_data();
    void eachWallAlone();
    void refusesASecondThread();
    void spawnedReaderHoldsOnlyWhatItIsHanded_data();
    void spawnedReaderHoldsOnlyWhatItIsHanded();
    void diesWithItsParent();
    void refusesWhenTheParentIsGone();
    void refusesASocketNotFromItsParent();
    void hostWalls_data();
    void hostWalls();
    void forkedReaderChecksItsParentAndSocket_data();
    void forkedReaderChecksItsParentAndSocket();
    void wallsTheKernelRefusesAreToldOnce_data();
    void wallsTheKernelRefusesAreToldOnce();
    void versionListsTheWalls_data();
    void versionListsTheWalls();
    void exitsNormallyInside();
    void leaksAreStillReported();

private:
    void runChild(Probe probe, unsigned walls, int signal, int error, const QByteArray& answer);

    // Holds the media bytes. The tests open it anew by its name, so that each child gets a
    // descriptor with a position and mode of its own.
    QTemporaryFile m_file;
    int m_tcpListener = -1;
    // Kept unread during the tests; runChild checks after each child that nothing has arrived
    // here.
    int m_udpReceiver = -1;
    int m_abstractListener = -1;
    int m_queue = -1;
};

// Sets up the targets the children try to reach. They must really exist and answer, because a
// refusal proves something about a wall just when the same call would succeed without it.
void TestSandbox::initTestCase()
{
    QVERIFY(m_file.open());
    QCOMPARE(m_file.write(fileBytes, fileSize), qint64(fileSize));
    // The children read through other descriptors, which do not see what is still in this object's
    // buffer.
    QVERIFY(m_file.flush());

    // What a child reaches for outside: each bound to a loopback port the
    // kernel picks, the abstract name and the queue key made from our pid.
    m_tcpListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_udpReceiver = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    for (int fd : {m_tcpListener, m_udpReceiver}) {
        sockaddr_in address = loopback(0);
        socklen_t size = sizeof address;
        QVERIFY(fd >= 0);
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // The bind asked for port 0, so the number the kernel chose has to be read back before it
        // can be given to the children.
        QCOMPARE(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
        (fd == m_tcpListener ? outside.tcpPort : outside.udpPort) = address.sin_port;
    }
    // Listening is enough: the kernel completes a connection into the backlog without an accept,
    // so a connect that gets past the walls would succeed.
    QCOMPARE(::listen(m_tcpListener, 8), 0);
    std::snprintf(outside.abstractName, sizeof outside.abstractName, "zentiq-sandbox-%d",
                  int(::getpid()));
    m_abstractListener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Built the same way as in connectAbstract; the two must agree on the length, which is part of
    // an abstract name.
    const std::size_t length = std::strlen(outside.abstractName);
    std::memcpy(address.sun_path + 1, outside.abstractName, length);
    QCOMPARE(::bind(m_abstractListener, reinterpret_cast<const sockaddr*>(&address),
                    socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length)),
             0);
    QCOMPARE(::listen(m_abstractListener, 8), 0);
    // A fixed top byte with the low 24 bits of the pid below it. With 0x1234 as the pid the key is
    // 0x5a001234.
    outside.queueKey = key_t(0x5a000000 | (::getpid() & 0xffffff));
    // IPC_EXCL makes a queue left by someone else an error, so that cleanupTestCase removes a
    // queue that is this test's own.
    m_queue = ::msgget(outside.queueKey, IPC_CREAT | IPC_EXCL | 0600);
    QVERIFY2(m_queue >= 0, std::strerror(errno));

    // Says which walls this system has, which explains the rows that are skipped.
    qInfo("Landlock ABI %d; namespaces %s; sandbox %s", landlockAbi(),
          namespacesAvailable() ? "available" : "not available",
          sandboxIsLoosened() ? "loosened for the sanitizer runtime" : "in full");
}

void TestSandbox::cleanupTestCase()
{
    // A System V queue outlives the process that made it, unlike the sockets, and would stay in
    // the system without this.
    if (m_queue >= 0)
        ::msgctl(m_queue, IPC_RMID, nullptr);
    for (int fd : {m_tcpListener, m_udpReceiver, m_abstractListener})
        if (fd >= 0)
            ::close(fd);
}

// What a child may and may not do with all walls up. The rows come in three groups: calls that
// must work, calls that fail with an error, and calls that end the child with SIGSYS.
void TestSandbox::walls_data()
{
    QTest::addColumn<Probe>("probe");
    // A signal takes precedence: when it is set, the child's exit code and the error column play
    // no part.
    QTest::addColumn<int>("signal"); // 0: the child must exit with Done
    QTest::addColumn<int>("error");  // what a refusal must give
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("skip");

    // Each reason below is empty in an ordinary build, where the row then runs. In a sanitizer
    // build the filter lets through what the runtime needs, so the rows about those calls would
    // fail for a reason of their own.
    const QString open = sandboxIsLoosened()
                             ? QStringLiteral("the sanitizer runtime needs to open files")
                             : QString();
    const QString processes =
        sandboxIsLoosened()
            ? QStringLiteral("the leak check starts a tracer thread and ptraces the process")
            : QString();
    const QString advice = sandboxIsLoosened()
                               ? QStringLiteral("the sanitizer runtime gives advice of its own")
                               : QString();
    const QString writes = sandboxIsLoosened()
                               ? QStringLiteral("the sanitizer runtime writes to pipes of its own")
                               : QString();
    const QString runtime = sandboxIsLoosened()
                                ? QStringLiteral("the sanitizer runtime makes this call itself")
                                : QString();
    const QString none;

    QTest::newRow("read a descriptor opened before")
        << &readFileOpenedBefore << 0 << 0 << QByteArray() << none;
    QTest::newRow("lseek on it") << &seekFileOpenedBefore << 0 << 0 << QByteArray() << none;
    QTest::newRow("receive a descriptor over SCM_RIGHTS and read it")
        << &receiveDescriptor << 0 << 0 << QByteArray() << none;
    // Of all the rows this one has an answer to compare; for the others the channel must stay
    // silent.
    QTest::newRow("answer with write")
        << &answerWithWrite << 0 << 0 << QByteArray(answerBytes) << none;
    QTest::newRow("write to standard error")
        << &writeToStandardError << 0 << 0 << QByteArray() << none;
    QTest::newRow("malloc, memset, realloc and free 64 MiB")
        << &allocateLarge << 0 << 0 << QByteArray() << none;
    QTest::newRow("madvise MADV_DONTNEED") << &adviseDontNeed << 0 << 0 << QByteArray() << none;
    QTest::newRow("getrandom") << &randomBytes << 0 << 0 << QByteArray() << none;
    QTest::newRow("futex wait and wake") << &futexWaitAndWake << 0 << 0 << QByteArray() << none;
    QTest::newRow("clock_gettime through the kernel")
        << &clockThroughTheKernel << 0 << 0 << QByteArray() << none;
    QTest::newRow("mprotect to read-only and back")
        << &protectReadOnlyAndBack << 0 << 0 << QByteArray() << none;
    QTest::newRow("writev to standard error")
        << &writevToStandardError << 0 << 0 << QByteArray() << none;
    QTest::newRow("isatty says no") << &isattyOnSocket << 0 << ENOTTY << QByteArray() << none;
    // In the group of what must work, because the child has to reach its own SIGABRT.
    QTest::newRow("abort ends it with SIGABRT")
        << &abortItself << SIGABRT << 0 << QByteArray() << none;

    // From here on the calls are refused with an error and the child lives on. Libraries try to
    // open files of their own accord, and a soft failure lets them carry on without.
    QTest::newRow("open /etc/passwd: EPERM") << &openPasswd << 0 << EPERM << QByteArray() << open;
    QTest::newRow("openat2 /etc/passwd: EPERM")
        << &openPasswdThroughOpenat2 << 0 << EPERM << QByteArray() << open;
    QTest::newRow("create a file in /tmp: EPERM")
        << &createFile << 0 << EPERM << QByteArray() << open;
    QTest::newRow("stat /etc/passwd: EPERM") << &statPasswd << 0 << EPERM << QByteArray() << open;
#if defined(SYS_stat)
    QTest::newRow("the old stat call on /etc/passwd: EPERM")
        << &statPasswdThroughOldCall << 0 << EPERM << QByteArray() << open;
#endif
    QTest::newRow("newfstatat /etc/shadow: EPERM")
        << &newfstatatShadow << 0 << EPERM << QByteArray() << open;
    // Refused although fstat() uses the same flag, since the filter cannot read the path behind
    // the pointer.
    QTest::newRow("newfstatat /etc/shadow with fstat's AT_EMPTY_PATH: EPERM")
        << &newfstatatShadowAsFstat << 0 << EPERM << QByteArray() << open;
    QTest::newRow("statx /etc/shadow: EPERM") << &statxShadow << 0 << EPERM << QByteArray() << open;
    QTest::newRow("glibc's fstat, which is newfstatat: EPERM")
        << &fstatThroughGlibc << 0 << EPERM << QByteArray() << open;
    QTest::newRow("mprotect to executable: EPERM")
        << &makeExecutable << 0 << EPERM << QByteArray() << none;
    QTest::newRow("mmap executable: EPERM") << &mapExecutable << 0 << EPERM << QByteArray() << none;

    // From here on the call itself has to be the end of the child. An error that it could handle
    // would not be enough.
    QTest::newRow("socket AF_INET") << &socketInet << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("socket AF_UNIX") << &socketUnix << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("connect") << &connectUnix << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("sendto an address") << &sendToAddress << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("sendmsg with an address on an inherited datagram socket")
        << &sendmsgWithAddress << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("recv on an inherited datagram socket")
        << &receiveOnTheDatagramSocket << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("write to the handed file")
        << &writeToTheFile << SIGSYS << 0 << QByteArray() << writes;
    QTest::newRow("write to standard output")
        << &writeToStandardOutput << SIGSYS << 0 << QByteArray() << writes;
    QTest::newRow("madvise MADV_DONTFORK")
        << &adviseDontFork << SIGSYS << 0 << QByteArray() << advice;
    QTest::newRow("execve /bin/true") << &executeTrue << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("futex FUTEX_LOCK_PI") << &futexLockPi << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("futex FUTEX_CMP_REQUEUE_PI")
        << &futexRequeuePi << SIGSYS << 0 << QByteArray() << none;
    // The raw fstat kills while glibc's fstat above fails with EPERM, because they are two
    // different calls to the kernel.
    QTest::newRow("fstat on it") << &fstatFileOpenedBefore << SIGSYS << 0 << QByteArray()
                                 << runtime;
    QTest::newRow("answer with sendmsg")
        << &answerWithSendmsg << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("answer with send") << &answerWithSend << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("recv on the channel") << &receiveWithRecv << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("writev on the channel")
        << &writevOnTheChannel << SIGSYS << 0 << QByteArray() << writes;
    QTest::newRow("poll the channel") << &pollTheChannel << SIGSYS << 0 << QByteArray() << runtime;
    QTest::newRow("nanosleep") << &sleepAMoment << SIGSYS << 0 << QByteArray() << runtime;
    QTest::newRow("fcntl F_GETFL") << &descriptorFlags << SIGSYS << 0 << QByteArray() << runtime;
    QTest::newRow("getppid") << &askForTheParent << SIGSYS << 0 << QByteArray() << runtime;
    QTest::newRow("getrlimit") << &readItsLimits << SIGSYS << 0 << QByteArray() << runtime;
    QTest::newRow("sched_getaffinity")
        << &countItsProcessors << SIGSYS << 0 << QByteArray() << runtime;
    QTest::newRow("readv the handed file")
        << &readWithReadv << SIGSYS << 0 << QByteArray() << runtime;
    QTest::newRow("sigaltstack") << &alternateSignalStack << SIGSYS << 0 << QByteArray() << runtime;
    QTest::newRow("fork") << &forkChild << SIGSYS << 0 << QByteArray() << processes;
    QTest::newRow("clone3") << &clone3Child << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("ptrace PTRACE_TRACEME") << &ptraceMe << SIGSYS << 0 << QByteArray() << processes;
    QTest::newRow("kill the parent") << &signalParent << SIGSYS << 0 << QByteArray() << none;
    QTest::newRow("tgkill the parent") << &tgkillParent << SIGSYS << 0 << QByteArray() << none;
#if defined(__x86_64__)
    // Asked while the table is built, since without i386 support the child would end by another
    // signal that has nothing to do with the filter.
    QTest::newRow("i386 call through int 0x80")
        << &ia32Call << SIGSYS << 0 << QByteArray()
        << (ia32Available() ? none : QStringLiteral("this kernel runs no i386 calls"));
    QTest::newRow("x32 call") << &x32Call << SIGSYS << 0 << QByteArray() << none;
#endif
}

void TestSandbox::walls()
{
    QFETCH(Probe, probe);
    QFETCH(int, signal);
    QFETCH(int, error);
    QFETCH(QByteArray, answer);
    QFETCH(QString, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    // With the full set of walls, as the reader has them.
    runChild(probe, Wall::AllWalls, signal, error, answer);
}

void TestSandbox::eachWallAlone_data()
{
    // Each wall with the others down, so that what it stops shows and is not
    // stopped first by another: the filter's EPERM hides Landlock's EACCES,
    // and the filter kills a signal to another process before Landlock's
    // scope can refuse it.
    QTest::addColumn<unsigned>("walls");
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("skip");

    // Asked once for the whole table; the skip reasons below are made from these answers.
    const int abi = landlockAbi();
    const bool namespaces = namespacesAvailable();
    const QString loosened = sandboxIsLoosened()
                                 ? QStringLiteral("the sanitizer build has no Landlock wall")
                                 : QString();
    // Gives the reason to skip a row that needs at least this ABI, or nothing. With ABI 3, the
    // rows for 1 run and those for 4 and 6 are skipped. A sanitizer build comes first, as it has
    // no such wall at any ABI.
    auto landlock = [&](int needed) {
        if (!loosened.isEmpty())
            return loosened;
        return abi >= needed ? QString()
                             : QStringLiteral("this kernel's Landlock ABI is %1, not %2")
                                   .arg(abi)
                                   .arg(needed);
    };
    const QString noNamespaces =
        namespaces ? QString() : QStringLiteral("this kernel lets this process make no namespaces");
    // An empty root takes the namespaces first and an ordinary build second, so the reasons are
    // tried in that order.
    const QString noEmptyRoot =
        !noNamespaces.isEmpty()
            ? noNamespaces
            : (sandboxIsLoosened()
                   ? QStringLiteral("the sanitizer build keeps the root for the runtime's reads")
                   : QString());
    const QString open = sandboxIsLoosened()
                             ? QStringLiteral("the sanitizer runtime needs to open files")
                             : QString();
    // Alone, the wall cannot drop the bounding set of a user's process:
    // that takes CAP_SETPCAP, which only the user namespace would give.
    const QString notRoot =
        ::geteuid() == 0 ? QString()
                         : QStringLiteral("a user's process keeps its bounding set without a "
                                          "user namespace");

    // The file wall with the filter down. The needed ABI grows with what is tried: 1 for files, 4
    // for TCP, 6 for signals and abstract sockets outside.
    const unsigned alone = Wall::FileAccess;
    QTest::newRow("Landlock alone: open /etc/passwd: EACCES")
        << alone << &openPasswd << 0 << EACCES << landlock(1);
    QTest::newRow("Landlock alone: TCP connect to a loopback listener: EACCES")
        << alone << &connectLoopbackTcp << 0 << EACCES << landlock(4);
    QTest::newRow("Landlock alone: tgkill the parent: EPERM")
        << alone << &tgkillParent << 0 << EPERM << landlock(6);
    QTest::newRow("Landlock alone: connect to the parent's abstract socket: EPERM")
        << alone << &connectAbstract << 0 << EPERM << landlock(6);

    // The filter with the other walls down: it must give the same results by itself as it does in
    // the full set.
    const unsigned filter = Wall::CallFilter;
    QTest::newRow("filter alone: open /etc/passwd: EPERM")
        << filter << &openPasswd << 0 << EPERM << open;
    QTest::newRow("filter alone: newfstatat /etc/shadow with AT_EMPTY_PATH: EPERM")
        << filter << &newfstatatShadowAsFstat << 0 << EPERM << open;
    QTest::newRow("filter alone: tgkill the parent")
        << filter << &tgkillParent << SIGSYS << 0 << QString();
    QTest::newRow("filter alone: sendmsg with an address on an inherited datagram socket")
        << filter << &sendmsgWithAddress << SIGSYS << 0 << QString();

    // No rule refuses here, things are simply not there: the file does not exist in the empty
    // root, the network has no route, the message queue is unknown.
    const unsigned spaces = Wall::Namespaces;
    QTest::newRow("namespaces alone: open /etc/passwd: ENOENT")
        << spaces << &openPasswd << 0 << ENOENT << noEmptyRoot;
    QTest::newRow("namespaces alone: the root is empty")
        << spaces << &listTheRoot << 0 << 0 << noEmptyRoot;
    QTest::newRow("namespaces alone: create a file in the root: EROFS")
        << spaces << &createFileInTheRoot << 0 << EROFS << noEmptyRoot;
    QTest::newRow("namespaces alone: TCP connect to a loopback listener: ENETUNREACH")
        << spaces << &connectLoopbackTcp << 0 << ENETUNREACH << noNamespaces;
    QTest::newRow("namespaces alone: the parent's message queue: ENOENT")
        << spaces << &parentsMessageQueue << 0 << ENOENT << noNamespaces;
    // The host name is tried as a right of root. Inside the user namespace the process must not
    // have kept the means to change it.
    QTest::newRow("namespaces alone: no right over the host's name: EPERM")
        << spaces << &renameTheHost << 0 << EPERM << noNamespaces;

    QTest::newRow("capabilities alone: every set empty")
        << unsigned(Wall::Capabilities) << &holdsNoCapability << 0 << 0 << notRoot;
}

void TestSandbox::eachWallAlone()
{
    QFETCH(unsigned, walls);
    QFETCH(Probe, probe);
    QFETCH(int, signal);
    QFETCH(int, error);
    QFETCH(QString, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    // No row here expects an answer on the channel, so the empty one is compared.
    runChild(probe, walls, signal, error, QByteArray());
}

// Forks one child that puts up the given walls and runs one probe, then judges how it ended, what
// came over the channel and whether a datagram got out. A signal other than 0 means that the child
// has to die of it; otherwise it must exit with Done.
void TestSandbox::runChild(Probe probe, unsigned walls, int signal, int error,
                           const QByteArray& answer)
{
    // Opened for reading alone and without close-on-exec, though there is no exec here: the child
    // has it through the fork.
    const int file = ::open(QFile::encodeName(m_file.fileName()).constData(), O_RDONLY);
    QVERIFY(file >= 0);
    // Made by the parent on purpose, as the sandbox refuses a socket that does not come from
    // there.
    int sockets[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    // Opened before the fork so that the child inherits it; behind the walls it could not make
    // one.
    const int datagram = ::socket(AF_INET, SOCK_DGRAM, 0);
    QVERIFY(datagram >= 0);
    // Queued before the child exists: a child whose probe never reads the
    // socket may end before a later send, which would then fail.
    const bool sent = sendDescriptor(sockets[0], file);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        defaultSignalHandlersAsAfterExec();
        ::close(sockets[0]);
        // The child has its end of the pair here and has closed the parent's, so that the
        // channel's peer is the parent alone.
        const Child child{file, sockets[1], datagram, error};
        std::string failure;
        if (!enterSandbox(child.socket, failure, walls))
            ::_exit(NoSandbox);
        ::_exit(probe(child));
    }
    ::close(sockets[1]);
    ::close(datagram);
    // From here on the child has ended or been killed, so that what it sent is complete.
    const std::optional<int> status = waitBounded(pid);
    ::close(file);
    QByteArray received;
    char buffer[256];
    ssize_t got;
    // Takes what is there without waiting. The parent's copy of the child's end is closed, so the
    // loop also ends when the peer is gone.
    while ((got = ::recv(sockets[0], buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
        received.append(buffer, int(got));
    ::close(sockets[0]);
    // Nothing reached the loopback receiver, whatever the child tried.
    const bool leaked = ::recv(m_udpReceiver, buffer, sizeof buffer, MSG_DONTWAIT) >= 0;

    // The checks come after the child is reaped and the descriptors are closed, because a failing
    // check returns from this function at once.
    QVERIFY(sent);
    QVERIFY2(status, "the child did not end within five seconds");
    if (signal) {
        // The very signal is compared, so that a child crashing for another reason does not pass
        // for one stopped by the filter.
        QVERIFY2(WIFSIGNALED(*status) && WTERMSIG(*status) == signal,
                 describeStatus(*status).c_str());
    } else {
        QVERIFY2(WIFEXITED(*status) && WEXITSTATUS(*status) == Done,
                 describeStatus(*status).c_str());
    }
    // Holds for killed children too: a forbidden way of answering must not have delivered its
    // bytes before the end.
    QCOMPARE(received, answer);
    QVERIFY2(!leaked, "a datagram reached the loopback receiver");
}

// Starts a second thread in the child and expects enterSandbox to return false with an error that
// speaks of threads.
void TestSandbox::refusesASecondThread()
{
    // Landlock would hold only for the thread that entered it.
    int sockets[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        // Nothing is ever written to this pipe, so the thread blocks in its read and is sure to be
        // alive when the sandbox is entered.
        int hold[2];
        if (::pipe(hold) != 0)
            ::_exit(WrongResult);
        std::thread waiting([&] {
            char byte = 0;
            (void)!::read(hold[0], &byte, 1);
        });
        std::string error;
        const bool entered = enterSandbox(sockets[1], error);
        // The error's text tells this refusal from any other; a sandbox that failed for a
        // different reason ends as NoSandbox and fails the test.
        const bool forTheThreads = error.find("threads") != std::string::npos;
        // _exit ends the thread too, sandbox or not.
        ::_exit(entered ? SandboxEntered : forTheThreads ? Done : NoSandbox);
    }
    ::close(sockets[1]);
    const std::optional<int> status = waitBounded(pid);
    ::close(sockets[0]);
    QVERIFY2(status, "the child did not end within five seconds");
    QVERIFY2(WIFEXITED(*status) && WEXITSTATUS(*status) == Done, describeStatus(*status).c_str());
}

// Lists the aspects to look at for three processes: the waiting program, the reader's host, and a
// reader that the host forks. The forked column chooses between the last two.
void TestSandbox::spawnedReaderHoldsOnlyWhatItIsHanded_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("forked");
    QTest::addColumn<Held>("held");
    QTest::addColumn<QString>("skip");

    // The waiting program runs none of the reader's code: what it holds is
    // what the start hands over. The reader (its host) is looked at once it
    // waits behind its filter; a reader it forks, the process that reads a
    // file, once that waits behind its own filter on top of the host's.
    const QString wait = QStringLiteral(ZENTIQ_SPAWNED_WAIT);
    const QString reader = QStringLiteral(ZENTIQ_READER_PATH);
    const bool namespaces = namespacesAvailable();
    const QString none;
    const QString noNamespaces =
        namespaces ? none : QStringLiteral("this kernel lets this process make no namespaces");
    // Root has capabilities to lose, and a new user namespace gives some. A user's process without
    // namespaces has none from the start and could not empty its bounding set, so the row is
    // skipped.
    const QString noCapabilities =
        ::geteuid() == 0 || namespaces
            ? none
            : QStringLiteral("started without capabilities, none to drop");
    QTest::newRow("at its start: descriptors 0, 1 and 2 only")
        << wait << false << Held::Descriptors << none;
    QTest::newRow("at its start: an empty environment")
        << wait << false << Held::Environment << none;
    QTest::newRow("at its start: working directory /")
        << wait << false << Held::WorkingDirectory << none;
    const QString loosened = QStringLiteral("the sanitizer build keeps the root");
    for (const bool forked : {false, true}) {
        const std::string who = forked ? "a forked reader: " : "the reader: ";
        // The row's name is put together from the process and the aspect. newRow copies it, so the
        // temporary string may go.
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow((who + what).c_str());
        };
        row("descriptors 0, 1 and 2 only") << reader << forked << Held::Descriptors << none;
        row("an empty environment") << reader << forked << Held::Environment << none;
        row("working directory /") << reader << forked << Held::WorkingDirectory << none;
        row("no capabilities") << reader << forked << Held::Capabilities << noCapabilities;
        row("user, network, IPC and mount namespaces of its own")
            << reader << forked << Held::Namespaces << noNamespaces;
        row("an empty root") << reader << forked << Held::EmptyRoot
                             << (sandboxIsLoosened() ? loosened : noNamespaces);
        row("no_new_privs and the filter") << reader << forked << Held::Filter << none;
        row("bounded memory, descriptors and CPU, no files or core dumps written")
            << reader << forked << Held::Limits << none;
    }
}

// Starts the program as the viewer would, from a parent full of things that must not be handed on.
// Then it reads what /proc says, lets the processes end in order, and judges last, so that a
// failed check leaves no process behind.
void TestSandbox::spawnedReaderHoldsOnlyWhatItIsHanded()
{
    QFETCH(QString, program);
    QFETCH(bool, forked);
    QFETCH(Held, held);
    QFETCH(QString, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));

    // A viewer-like parent: a secret in its environment, a working directory
    // of its own, and descriptors none of which is close-on-exec: a file open
    // for writing, the same at a high number, a datagram socket.
    QVERIFY(QDir::currentPath() != QLatin1String("/"));
    QVERIFY(::setenv("ZENTIQ_TEST_SECRET", "a token of the viewer's", 1) == 0);
    const int file = ::open(QFile::encodeName(m_file.fileName()).constData(), O_RDWR);
    // The duplicate gets the first free number from 100 on, so that closing just the low numbers
    // would be noticed.
    const int high = ::fcntl(file, F_DUPFD, 100);
    const int datagram = ::socket(AF_INET, SOCK_DGRAM, 0);
    Zentiq::SpawnedHost spawned;
    const bool started = Zentiq::spawnReaderHost(program.toStdString(), spawned);
    // Kept at once, since the calls that follow may overwrite errno before it is reported.
    const int spawnError = errno;
    ::unsetenv("ZENTIQ_TEST_SECRET");
    // Closed here after the start, so that they were open in this process at the moment of the
    // fork.
    for (int fd : {file, high, datagram})
        ::close(fd);
    QVERIFY(file >= 0 && high >= 0 && datagram >= 0);
    QVERIFY2(started, std::strerror(spawnError));
    const pid_t host = spawned.pid;
    // The waiting program reports by a byte. The host says nothing, so its filter appearing in
    // /proc is taken as the sign that it has put up its walls.
    bool ready = program == QLatin1String(ZENTIQ_SPAWNED_WAIT) ? waitForWord(spawned.socket)
                                                               : waitForFilter(host);
    // A reader forked for a file: asked for as the viewer asks, on a socket
    // and a pipe made for it alone.
    pid_t pid = host;
    int pipeEnd = spawned.stderrPipe;
    std::unique_ptr<ReaderHostChannel> hostChannel;
    int readerSocket = -1;
    int readerProcess = -1;
    if (forked && ready) {
        // The channel takes over the socket. The -1 left behind keeps the cleanup further down
        // from closing the same number a second time.
        hostChannel = std::make_unique<ReaderHostChannel>(std::exchange(spawned.socket, -1));
        int ends[2] = {-1, -1};
        int pipe[2] = {-1, -1};
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        QCOMPARE(::pipe2(pipe, O_CLOEXEC | O_NONBLOCK), 0);
        // Hands the far ends to the host for one reader. They are closed here right after, so that
        // this process does not keep its own reader's socket and pipe open.
        const bool asked = hostChannel->askForReaders(&ends[1], &pipe[1], 1);
        ::close(ends[1]);
        ::close(pipe[1]);
        readerSocket = ends[0];
        pipeEnd = pipe[0];
        ReaderHostChannel::Event event;
        // The host answers with an event that names the new reader's pid. An event of another
        // kind, or none within five seconds, means that there is nothing to look at.
        ready = asked &&
                hostChannel->receiveEvent(event, std::chrono::steady_clock::now() +
                                                     std::chrono::seconds(5)) ==
                    ReaderHostChannel::Received::Event &&
                event.kind == ReaderHostChannel::Event::Started;
        if (ready) {
            pid = event.pid;
            readerProcess = event.process;
            // The reader starts out under the host's filters, so just one more than the host has
            // shows that its own is up.
            ready = waitForFilter(pid, filtersOf(host));
        }
    }

    // Looked at while it runs; judged once it has ended.
    QStringList descriptors =
        QDir(QStringLiteral("/proc/%1/fd").arg(pid))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // Directory listings come in no promised order, and the list is compared as a whole.
    std::sort(descriptors.begin(), descriptors.end());
    const QByteArray links[] = {procLink(pid, QStringLiteral("fd/0")),
                                procLink(pid, QStringLiteral("fd/1")),
                                procLink(pid, QStringLiteral("fd/2"))};
    const QByteArray environment = procFile(pid, "environ");
    const QByteArray directory = procLink(pid, QStringLiteral("cwd"));
    const QByteArray status = procFile(pid, "status");
    const QByteArray limits = procFile(pid, "limits");
    const QByteArray oomScoreAdjustment = procFile(pid, "oom_score_adj").trimmed();
    QStringList sameNamespaces;
    for (const char* name : {"user", "net", "ipc", "mnt"}) {
        const QString link = QStringLiteral("ns/") + QLatin1String(name);
        const QByteArray theirs = procLink(pid, link);
        // A link that cannot be read counts as shared, so that a missing answer does not pass for
        // a namespace of its own.
        if (theirs.isEmpty() || theirs == procLink(::getpid(), link))
            sameNamespaces << QLatin1String(name);
    }
    // Seen through the process's own root, with hidden entries included, so that a single dot file
    // would show.
    const QStringList inTheRoot =
        QDir(QStringLiteral("/proc/%1/root").arg(pid))
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    // Read while the host is still running, to tell its socket from that of the forked reader.
    const QByteArray hostSocketLink = procLink(host, QStringLiteral("fd/0"));
    // The inode of the pipe's near end is the one the far end has too; it is compared below with
    // the link of the reader's descriptor 2.
    struct stat pipeInfo = {};
    const bool pipeKnown = ::fstat(pipeEnd, &pipeInfo) == 0;
    const int pipeFlags = ::fcntl(pipeEnd, F_GETFL);
    const int pipeDescriptorFlags = ::fcntl(pipeEnd, F_GETFD);

    // A forked reader whose socket closes ends, and the host tells how;
    // then the host, whose socket closes, ends.
    std::optional<int> ended;
    QByteArray said;
    if (hostChannel) {
        if (readerSocket >= 0)
            ::close(readerSocket);
        ReaderHostChannel::Event event;
        // The event must be about this reader. Without a process descriptor no reader was started,
        // and there is no end to wait for.
        if (readerProcess >= 0 &&
            hostChannel->receiveEvent(event,
                                      std::chrono::steady_clock::now() + std::chrono::seconds(5)) ==
                ReaderHostChannel::Received::Event &&
            event.kind == ReaderHostChannel::Event::Ended && event.pid == pid)
            ended = event.status;
        if (readerProcess >= 0)
            ::close(readerProcess);
        // Read after the reader's end, and until its writing end is closed, so that a last message
        // is not missed.
        said = readAll(pipeEnd);
        ::close(pipeEnd);
        // Destroying the channel closes the host's socket, which is the host's sign to end;
        // without it the wait below would run into its limit.
        hostChannel.reset();
    }
    if (spawned.socket >= 0)
        ::close(spawned.socket);
    const std::optional<int> hostEnded = waitBounded(host);
    // Without a fork the host is itself the process under test, and its end is the one to judge.
    if (!hostChannel && !forked)
        ended = hostEnded;
    // The host's own pipe is read in both cases, so that a complaint of the host fails a forked
    // row too.
    said += readAll(spawned.stderrPipe);
    ::close(spawned.stderrPipe);

    // First whether the process got as far as it should: what /proc showed of one that did not
    // would say little.
    QVERIFY2(ready, "the program did not get going within five seconds");
    QVERIFY2(hostEnded && WIFEXITED(*hostEnded) && WEXITSTATUS(*hostEnded) == 0,
             hostEnded ? describeStatus(*hostEnded).c_str() : "the host did not end");
    QVERIFY2(ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0,
             ended ? describeStatus(*ended).c_str() : "it did not end");
    // Nothing on standard error: no wall was missing and no one complained.
    QCOMPARE(said, QByteArray());
    switch (held) {
    case Held::Descriptors:
        QCOMPARE(descriptors, QStringList({"0", "1", "2"}));
        QVERIFY2(links[0].startsWith("socket:["), links[0].constData());
        // Its own socket, not the host's.
        if (forked)
            QVERIFY(links[0] != hostSocketLink);
        QCOMPARE(links[1], QByteArray("/dev/null"));
        QVERIFY(pipeKnown);
        // The link names the pipe by its inode, so this is the pipe that the parent holds and not
        // just any.
        QCOMPARE(links[2], "pipe:[" + QByteArray::number(qulonglong(pipeInfo.st_ino)) + "]");
        // The two flags are about the end this process keeps: its reads must not block the viewer,
        // and it must not leak into the next program started.
        QVERIFY(pipeFlags & O_NONBLOCK);
        QVERIFY(pipeDescriptorFlags & FD_CLOEXEC);
        break;
    case Held::Environment:
        QCOMPARE(environment, QByteArray());
        break;
    case Held::WorkingDirectory:
        QCOMPARE(directory, QByteArray("/"));
        break;
    case Held::Capabilities:
        // The five sets are named one by one in the message, so that a failure says which was not
        // empty.
        for (const char* set : {"CapInh", "CapPrm", "CapEff", "CapBnd", "CapAmb"})
            QVERIFY2(statusField(status, set) == "0000000000000000",
                     (std::string(set) + " " + statusField(status, set).toStdString()).c_str());
        break;
    case Held::Namespaces:
        QVERIFY2(sameNamespaces.isEmpty(), qPrintable(sameNamespaces.join(QLatin1Char(' '))));
        break;
    case Held::EmptyRoot:
        QVERIFY2(inTheRoot.isEmpty(), qPrintable(inTheRoot.join(QLatin1Char(' '))));
        break;
    case Held::Filter:
        QCOMPARE(statusField(status, "NoNewPrivs"), QByteArray("1"));
        // 2 stands for a filter, as in filtersOf.
        QCOMPARE(statusField(status, "Seccomp"), QByteArray("2"));
        break;
    case Held::Limits: {
        // The sanitizer's shadow memory is larger than any bound.
        if (!sandboxIsLoosened())
            QCOMPARE(limitField(limits, "Max address space"),
                     loweredLimit(RLIMIT_AS, Limit::AddressSpace, Limit::AddressSpace));
        QCOMPARE(limitField(limits, "Max file size"), QByteArray("0 0"));
        QCOMPARE(limitField(limits, "Max core file size"), QByteArray("0 0"));
        // The host holds descriptors for several readers while a reader needs few, so their bounds
        // are two different numbers.
        const rlim_t descriptors = forked ? Limit::ReaderDescriptors : Limit::HostDescriptors;
        QCOMPARE(limitField(limits, "Max open files"),
                 loweredLimit(RLIMIT_NOFILE, descriptors, descriptors));
        // A reader's hard bound lies one second above its soft one: the soft one sends SIGXCPU,
        // and the hard one kills if that did not end it. The host lives longer than one file and
        // has no CPU bound of its own.
        QCOMPARE(
            limitField(limits, "Max cpu time"),
            forked ? loweredLimit(RLIMIT_CPU, Limit::ReaderCpuSeconds, Limit::ReaderCpuSeconds + 1)
                   : loweredLimit(RLIMIT_CPU, RLIM_INFINITY, RLIM_INFINITY));
        // The highest value there is: when memory runs out, the kernel picks this process before
        // others.
        QCOMPARE(oomScoreAdjustment, QByteArray("1000"));
        break;
    }
    }
}

// Three processes: this one, a middle one and a grandchild in the sandbox. The middle one exits
// while the grandchild waits forever, which must then be killed by the kernel because its parent
// is gone.
void TestSandbox::diesWithItsParent()
{
    // Set up before the forks, so that the orphan comes to this process and its status can be
    // read.
    const Subreaper subreaper;
    QVERIFY(subreaper.active);
    // Carries the grandchild's pid here. The middle process is the only one that knows it, and it
    // will be gone.
    int report[2];
    QCOMPARE(::pipe(report), 0);
    const pid_t middle = ::fork();
    QVERIFY(middle >= 0);
    if (middle == 0) {
        ::close(report[0]);
        int sockets[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0)
            ::_exit(WrongResult);
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::close(report[1]);
            std::string error;
            if (!enterSandbox(sockets[1], error))
                ::_exit(NoSandbox);
            // Its channel is the one thing it may write to.
            if (::write(sockets[1], "r", 1) != 1)
                ::_exit(WrongResult);
            waitForever();
        }
        // The parent dies only once the child is inside.
        char byte = 0;
        // Blocks until the grandchild has written its byte from behind the walls. Leaving earlier
        // would test the refusal of an orphan instead, which is the next test.
        if (grandchild < 0 || ::read(sockets[0], &byte, 1) != 1)
            ::_exit(WrongResult);
        ::_exit(::write(report[1], &grandchild, sizeof grandchild) == sizeof grandchild
                    ? Done
                    : WrongResult);
    }
    ::close(report[1]);
    // This process has closed its writing end, and so has the grandchild, so the read ends when
    // the middle process does.
    const std::optional<pid_t> grandchild = readPid(report[0]);
    ::close(report[0]);
    const std::optional<int> middleStatus = waitBounded(middle);
    QVERIFY2(middleStatus && WIFEXITED(*middleStatus) && WEXITSTATUS(*middleStatus) == Done,
             "the middle process did not start a sandboxed child");
    QVERIFY(grandchild);
    const std::optional<int> status = waitBounded(*grandchild);
    QVERIFY2(status, "the sandboxed child outlived its parent by five seconds");
    // SIGKILL comes from the parent-death setting. waitBounded returns nothing after killing by
    // itself, so the two cannot be mixed up.
    QVERIFY2(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL, describeStatus(*status).c_str());
}

// The parent ends before the sandbox is entered, too early for a death signal to be set.
// enterSandbox has to notice it by itself and refuse.
void TestSandbox::refusesWhenTheParentIsGone()
{
    const Subreaper subreaper;
    QVERIFY(subreaper.active);
    int report[2];
    QCOMPARE(::pipe(report), 0);
    const pid_t middle = ::fork();
    QVERIFY(middle >= 0);
    if (middle == 0) {
        ::close(report[0]);
        int sockets[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0)
            ::_exit(WrongResult);
        // Remembered before the fork, so that the grandchild can compare even if the middle
        // process is gone by the time it runs.
        const pid_t parent = ::getpid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::close(report[1]);
            // Only a new parent means the old one is gone: its descriptors
            // close while it is still dying, before we are handed on.
            int tick = 0;
            for (; ::getppid() == parent && tick < 5000; ++tick)
                ::usleep(1000);
            // Five seconds without a new parent: the situation to be tested did not come about,
            // which must not count as a refusal.
            if (tick == 5000)
                ::_exit(WrongResult);
            std::string error;
            ::_exit(enterSandbox(sockets[1], error) ? SandboxEntered : Done);
        }
        ::_exit(grandchild > 0 &&
                        ::write(report[1], &grandchild, sizeof grandchild) == sizeof grandchild
                    ? Done
                    : WrongResult);
    }
    ::close(report[1]);
    const std::optional<pid_t> grandchild = readPid(report[0]);
    ::close(report[0]);
    const std::optional<int> middleStatus = waitBounded(middle);
    QVERIFY2(middleStatus && WIFEXITED(*middleStatus) && WEXITSTATUS(*middleStatus) == Done,
             "the middle process did not start its child");
    QVERIFY(grandchild);
    const std::optional<int> status = waitBounded(*grandchild);
    QVERIFY2(status, "the orphaned child did not end within five seconds");
    // Done stands for the refusal here, as the child turns a false from enterSandbox into it.
    QVERIFY2(WIFEXITED(*status) && WEXITSTATUS(*status) == Done, describeStatus(*status).c_str());
}

// The child makes the pair itself, so the peer the kernel names for the socket is the child and
// not its parent. That is enough for enterSandbox to refuse.
void TestSandbox::refusesASocketNotFromItsParent()
{
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        int sockets[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0)
            ::_exit(WrongResult);
        std::string error;
        ::_exit(enterSandbox(sockets[1], error) ? SandboxEntered : Done);
    }
    const std::optional<int> status = waitBounded(pid);
    QVERIFY2(status, "the child did not end within five seconds");
    QVERIFY2(WIFEXITED(*status) && WEXITSTATUS(*status) == Done, describeStatus(*status).c_str());
}

void TestSandbox::hostWalls_data()
{
    // The reader host's filter holds for every reader it forks; what it lets
    // through beyond the reader's is what forking and waiting for readers
    // takes, and nothing of what a thread, a shared memory or a new
    // namespace would open.
    QTest::addColumn<QByteArray>("probe");
    QTest::addColumn<int>("signal"); // 0: the probe must exit with Done
    QTest::addColumn<QString>("skip");
    const QString none;
    const QString runtime =
        sandboxIsLoosened() ? QStringLiteral("the sanitizer runtime makes this call itself") : none;
    const QString open =
        sandboxIsLoosened() ? QStringLiteral("the sanitizer runtime needs to open files") : none;
    const int abi = landlockAbi();
    const QString scope =
        sandboxIsLoosened() ? QStringLiteral("the sanitizer build has no Landlock wall")
        : abi >= 6          ? none
                            : QStringLiteral("this kernel's Landlock ABI is %1, not 6").arg(abi);

    // The first group is the host's work: forking, watching, killing and waiting for readers, and
    // handing on descriptors.
    QTest::newRow("fork a reader and wait for it") << QByteArray("fork") << 0 << none;
    QTest::newRow("a pidfd of its reader") << QByteArray("pidfd") << 0 << none;
    QTest::newRow("kill its reader") << QByteArray("kill") << 0 << none;
    QTest::newRow("send a descriptor on its channel") << QByteArray("send-descriptor") << 0 << none;
    QTest::newRow("dup2 and close_range") << QByteArray("dup2-close-range") << 0 << none;
    QTest::newRow("prctl PR_SET_PDEATHSIG") << QByteArray("death-signal") << 0 << none;
    QTest::newRow("getsockopt SO_PEERCRED") << QByteArray("peer") << 0 << none;
    QTest::newRow("setrlimit RLIMIT_CPU") << QByteArray("cpu-bound") << 0 << none;
    QTest::newRow("getppid") << QByteArray("getppid") << 0 << none;
    QTest::newRow("poll its channel") << QByteArray("poll") << 0 << none;
    QTest::newRow("open /etc/passwd: EPERM") << QByteArray("open") << 0 << open;
    // The filter has to let kill through for the host's own readers, so Landlock's scope is what
    // keeps the parent out of reach. That takes ABI 6.
    QTest::newRow("kill its parent: EPERM, Landlock's scope")
        << QByteArray("signal-parent") << 0 << scope;

    // From here on the probe must be killed. The clone rows differ from a plain fork in one flag
    // or set of flags each, so that the filter has to look at the flags and not just at the call.
    QTest::newRow("clone a thread") << QByteArray("clone-thread") << SIGSYS << runtime;
    QTest::newRow("clone sharing its memory") << QByteArray("clone-vm") << SIGSYS << runtime;
    QTest::newRow("clone sharing its descriptors")
        << QByteArray("clone-files") << SIGSYS << runtime;
    QTest::newRow("clone into a new user namespace")
        << QByteArray("clone-newuser") << SIGSYS << runtime;
    QTest::newRow("clone into a new PID namespace")
        << QByteArray("clone-newpid") << SIGSYS << runtime;
    QTest::newRow("clone a sibling, CLONE_PARENT")
        << QByteArray("clone-parent") << SIGSYS << runtime;
    QTest::newRow("vfork") << QByteArray("vfork") << SIGSYS << none;
    // Sending is allowed on the channel alone, so the descriptor's number decides.
    QTest::newRow("send on another socket") << QByteArray("send-elsewhere") << SIGSYS << none;
    QTest::newRow("socket AF_INET") << QByteArray("socket") << SIGSYS << none;
    QTest::newRow("execve /bin/true") << QByteArray("execve") << SIGSYS << none;
    QTest::newRow("prctl PR_SET_DUMPABLE") << QByteArray("dumpable") << SIGSYS << runtime;
    QTest::newRow("setrlimit RLIMIT_AS") << QByteArray("address-space") << SIGSYS << runtime;
    QTest::newRow("prlimit64 of its parent") << QByteArray("parent-limits") << SIGSYS << runtime;
    QTest::newRow("getsockopt SO_TYPE") << QByteArray("socket-type") << SIGSYS << none;
    QTest::newRow("waitid") << QByteArray("waitid") << SIGSYS << runtime;
    QTest::newRow("dup3") << QByteArray("dup3") << SIGSYS << none;
    QTest::newRow("unshare") << QByteArray("unshare") << SIGSYS << none;
    QTest::newRow("ptrace PTRACE_TRACEME") << QByteArray("ptrace") << SIGSYS << runtime;
}

void TestSandbox::hostWalls()
{
    QFETCH(QByteArray, probe);
    QFETCH(int, signal);
    QFETCH(QString, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const HostProbe run = runHostProbe(probe.constData());
    QVERIFY2(run.status, "the probe did not end within five seconds");
    // Put together before the checks, with what the probe wrote on standard error, which names the
    // reason when the walls could not be entered.
    const std::string status = describeStatus(*run.status) + " " + run.errors.toStdString();
    if (signal) {
        QVERIFY2(WIFSIGNALED(*run.status) && WTERMSIG(*run.status) == signal, status.c_str());
    } else {
        QVERIFY2(WIFEXITED(*run.status) && WEXITSTATUS(*run.status) == Done, status.c_str());
    }
}

// The probe forks a process that enters as a reader. It may do so just with a socket from the
// viewer and with its host still there; the other two rows change one of these conditions each.
void TestSandbox::forkedReaderChecksItsParentAndSocket_data()
{
    QTest::addColumn<QByteArray>("probe");
    QTest::newRow("a socket the viewer made: it enters its walls")
        << QByteArray("reader-viewer-socket");
    QTest::newRow("a socket the host made: refused") << QByteArray("reader-host-socket");
    QTest::newRow("its host gone: refused") << QByteArray("reader-host-gone");
}

void TestSandbox::forkedReaderChecksItsParentAndSocket()
{
    QFETCH(QByteArray, probe);
    // The reader whose host has gone is handed on to this process.
    const Subreaper subreaper;
    QVERIFY(subreaper.active);
    const HostProbe run = runHostProbe(probe.constData());
    QVERIFY2(run.status, "the probe did not end within five seconds");
    QVERIFY2(WIFEXITED(*run.status) && WEXITSTATUS(*run.status) == Done,
             (describeStatus(*run.status) + " " + run.errors.toStdString()).c_str());
    // Here the probe's exit says just that the fork and the report worked. The real result is the
    // exit status of the orphan, whose pid came over the channel.
    if (probe == "reader-host-gone") {
        pid_t orphan = 0;
        QCOMPARE(run.said.size(), int(sizeof orphan));
        std::memcpy(&orphan, run.said.constData(), sizeof orphan);
        // This works because the subreaper above has made the orphan a child of this process.
        const std::optional<int> status = waitBounded(orphan);
        QVERIFY2(status, "the orphaned reader did not end within five seconds");
        QVERIFY2(WIFEXITED(*status) && WEXITSTATUS(*status) == Done,
                 describeStatus(*status).c_str());
    }
}

// The column refused says whether the viewer is started through the helper that takes user
// namespaces and Landlock away; told lists the lines that must then appear on standard error.
void TestSandbox::wallsTheKernelRefusesAreToldOnce_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QString>("skip");
    const QString prefix = QStringLiteral("zentiq-fileinfo: zentiq-fileinfo-reader: ");
    const QString noNamespaces =
        prefix + QStringLiteral("the reader runs without namespaces or the empty root: the "
                                "system lets this process make no user namespace");
    const QString noLandlock =
        prefix + QStringLiteral("the reader runs without Landlock: the kernel has none");
    // The row that expects silence makes sense just where no wall is missing anyway.
    const bool allGiven = namespacesAvailable() && landlockAbi() > 0 && !sandboxIsLoosened();
    QTest::newRow("every wall given: nothing said")
        << false << QStringList()
        << (allGiven ? QString() : QStringLiteral("this kernel or build lacks a wall itself"));
    // The sanitizer build has no Landlock wall to lose.
    QTest::newRow("no user namespaces, no Landlock: each said once, the files still read")
        << true
        << (sandboxIsLoosened() ? QStringList{noNamespaces} : QStringList{noNamespaces, noLandlock})
        << QString();
}

void TestSandbox::wallsTheKernelRefusesAreToldOnce()
{
    QFETCH(bool, refused);
    QFETCH(QStringList, told);
    QFETCH(QString, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const QString viewer = QStringLiteral(ZENTIQ_VIEWER_PATH);
    const QString sample = QStringLiteral(ZENTIQ_SAMPLE);
    // The sample is given twice, so that a message told once for each file would show up as a
    // repeated line.
    const QStringList arguments{QStringLiteral("--print"), sample, sample};
    QProcess run;
    // The helper gets the viewer and its arguments as its own arguments.
    if (refused)
        run.start(QStringLiteral(ZENTIQ_WITHOUT_WALLS), QStringList{viewer} + arguments);
    else
        run.start(viewer, arguments);
    QVERIFY(run.waitForFinished(30000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    const QString err = QString::fromUtf8(run.readAllStandardError());
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.exitCode() == 0, qPrintable(err));
    // Both files were shown, even with walls missing.
    QCOMPARE(out.count(QStringLiteral(" - File information")), 2);
    QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The whole list is compared, so a line too many fails as much as a missing one, and the order
    // counts.
    QCOMPARE(lines, told);
}

// The same two situations as above, asked of --version: each wall has its line, and one that is
// missing is replaced by the reason in the same place.
void TestSandbox::versionListsTheWalls_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("skip");
    const bool allGiven = namespacesAvailable() && landlockAbi() > 0;
    QTest::newRow("every wall given")
        << false
        << QStringList{QStringLiteral("  namespaces with an empty root"),
                       QStringLiteral("  no capabilities"),
                       QStringLiteral("  Landlock ABI %1").arg(landlockAbi()),
                       QStringLiteral("  a seccomp filter")}
        << (allGiven ? QString() : QStringLiteral("this kernel lacks a wall itself"));
    QTest::newRow("no user namespaces, no Landlock")
        << true
        << QStringList{QStringLiteral("  the reader runs without namespaces or the empty root: the "
                                      "system lets this process make no user namespace"),
                       QStringLiteral("  no capabilities"),
                       QStringLiteral("  the reader runs without Landlock: the kernel has none"),
                       QStringLiteral("  a seccomp filter")}
        << QString();
}

void TestSandbox::versionListsTheWalls()
{
    QFETCH(bool, refused);
    QFETCH(QStringList, listed);
    QFETCH(QString, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const QString viewer = QStringLiteral(ZENTIQ_VIEWER_PATH);
    QProcess run;
    if (refused)
        run.start(QStringLiteral(ZENTIQ_WITHOUT_WALLS), {viewer, QStringLiteral("--version")});
    else
        run.start(viewer, {QStringLiteral("--version")});
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines that are not empty come before the list and are left out of the
    // comparison.
    QCOMPARE(lines.mid(2), listed);
}

// Leaving through exit() runs handlers that a child using _exit never reaches. Those must not make
// a call that the filter punishes.
void TestSandbox::exitsNormallyInside()
{
    const Exit exit = runExitInside("clean");
    QVERIFY2(exit.status, "the child did not end within five seconds");
    QVERIFY2(WIFEXITED(*exit.status) && WEXITSTATUS(*exit.status) == Done,
             (describeStatus(*exit.status) + "\n" + exit.errors.toStdString()).c_str());
    // Even a run that exits with 0 must not have complained.
    QCOMPARE(exit.errors, QByteArray());
}

// The counterpart to the clean run: behind the walls the leak check must still be able to do its
// work and write its report.
void TestSandbox::leaksAreStillReported()
{
    if (!sandboxIsLoosened())
        QSKIP("this build has no leak checker");
    const Exit exit = runExitInside("leak");
    QVERIFY2(exit.status, "the child did not end within five seconds");
    // A run killed by a signal would not do: the checker itself has to turn the leak into a
    // failing exit code.
    QVERIFY2(WIFEXITED(*exit.status) && WEXITSTATUS(*exit.status) != Done,
             describeStatus(*exit.status).c_str());
    // The text makes sure that the code comes from the leak and not from a sandbox that could not
    // be entered.
    QVERIFY2(exit.errors.contains("detected memory leaks"), exit.errors.constData());
}

// Runs without an application object, so that the process the children are forked from has little
// of Qt in it.
QTEST_APPLESS_MAIN(TestSandbox)
#include "tst_sandbox.moc"
