// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The reader's walls, tried from outside: each case forks a child that enters
// the sandbox and then tries one thing. Whatever the reader needs must work;
// opening files must fail softly; the rest must end the child with SIGSYS.
// The children make system calls and _exit, nothing else: no Qt, no stdio.
#include "sandbox.h"

#include <QByteArray>
#include <QTemporaryFile>
#include <QTest>

#include <asm/unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/sched.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Zentiq::Sandbox::denyFileAccess;
using Zentiq::Sandbox::enterSandbox;
using Zentiq::Sandbox::landlockAbi;
using Zentiq::Sandbox::sandboxIsLoosened;

const char fileBytes[] = "bytes of a media file the reader was given\n";
constexpr ssize_t fileSize = sizeof fileBytes - 1;
const char answerBytes[] = "the reader's answer";

// The reader starts by execve, which puts every caught signal back to its
// default. A forked child of this test still has QtTest's handlers, and Qt 6's
// handler of a fatal signal starts a debugger for a stack trace, which the
// walls then refuse: the child starts with the reader's dispositions instead.
void defaultSignalHandlersAsAfterExec()
{
    for (int number = 1; number < NSIG; ++number) {
        struct sigaction action = {};
        if (::sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_DFL ||
            action.sa_handler == SIG_IGN)
            continue;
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

// What a child has: a file opened before the sandbox, and its end of the
// socketpair its parent made.
struct Child
{
    int file;
    int socket;
};

using Probe = int (*)(const Child&);

int refusedWith(long rc, int expected)
{
    if (rc != -1)
        return NotRefused;
    return errno == expected ? Done : WrongErrno;
}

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

int fstatFileOpenedBefore(const Child& child)
{
    struct stat info = {};
    return ::fstat(child.file, &info) == 0 && info.st_size == fileSize ? Done : WrongResult;
}

int openPasswd(const Child&)
{
    return refusedWith(::open("/etc/passwd", O_RDONLY | O_CLOEXEC), EPERM);
}

int openPasswdThroughOpenat2(const Child&)
{
    struct
    {
        std::uint64_t flags, mode, resolve;
    } how = {O_RDONLY, 0, 0};
    return refusedWith(::syscall(SYS_openat2, AT_FDCWD, "/etc/passwd", &how, sizeof how), EPERM);
}

int createFile(const Child&)
{
    return refusedWith(::open("/tmp", O_TMPFILE | O_RDWR, 0600), EPERM);
}

int statPasswd(const Child&)
{
    struct stat info = {};
    return refusedWith(::stat("/etc/passwd", &info), EPERM);
}

#if defined(SYS_stat)
int statPasswdThroughOldCall(const Child&)
{
    struct stat info = {};
    return refusedWith(::syscall(SYS_stat, "/etc/passwd", &info), EPERM);
}
#endif

int isattyOnSocket(const Child& child)
{
    struct termios mode = {};
    return refusedWith(::ioctl(child.socket, TCGETS, &mode), ENOTTY);
}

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

int forkChild(const Child&)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(Done);
    return NotRefused;
}

int clone3Child(const Child&)
{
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

int signalParent(const Child&)
{
    ::kill(::getppid(), 0);
    return NotRefused;
}

int abortItself(const Child&)
{
    std::abort();
}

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
    const bool kept = block[size - 1] == 0x5a;
    std::free(block);
    return kept ? Done : WrongResult;
}

int makeExecutable(const Child&)
{
    const long page = ::sysconf(_SC_PAGESIZE);
    void* memory =
        ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return WrongResult;
    return refusedWith(::mprotect(memory, page, PROT_READ | PROT_EXEC), EPERM);
}

int mapExecutable(const Child&)
{
    void* memory = ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return refusedWith(memory == MAP_FAILED ? -1 : 0, EPERM);
}

int randomBytes(const Child&)
{
    unsigned char seed[16];
    return ::getrandom(seed, sizeof seed, 0) == sizeof seed ? Done : WrongResult;
}

int receiveDescriptor(const Child& child)
{
    char byte = 0;
    iovec part = {&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    if (::recvmsg(child.socket, &message, MSG_CMSG_CLOEXEC) != 1)
        return WrongResult;
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (!header || header->cmsg_type != SCM_RIGHTS)
        return WrongResult;
    int fd = -1;
    std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
    // A descriptor of its own, not the inherited one under another number.
    if (fd == child.file)
        return WrongResult;
    const bool read = readsFileBytes(fd);
    ::close(fd);
    return read ? Done : WrongResult;
}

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
    long rc = 20;
    asm volatile("int $0x80" : "+a"(rc) : : "memory");
    return rc;
}

int ia32Call(const Child&)
{
    return ia32Getpid() == ::getpid() ? NotRefused : WrongResult;
}

int x32Call(const Child&)
{
    return ::syscall(__X32_SYSCALL_BIT | __NR_getpid) == ::getpid() ? NotRefused : WrongResult;
}
#endif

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
    for (int tick = 0; tick < 500; ++tick) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return status;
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
    char byte = 'f';
    iovec part = {&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof fd);
    std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    return ::sendmsg(socket, &message, MSG_NOSIGNAL) == 1;
}

// Everything in a descriptor until its writers are gone, or a few seconds pass.
QByteArray readAll(int fd)
{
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
    Subreaper() : active(::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0) {}
    ~Subreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0); }
    Subreaper(const Subreaper&) = delete;
    Subreaper& operator=(const Subreaper&) = delete;
    const bool active;
};

std::optional<pid_t> readPid(int fd)
{
    const QByteArray bytes = readAll(fd);
    pid_t pid = 0;
    if (bytes.size() != sizeof pid)
        return std::nullopt;
    std::memcpy(&pid, bytes.constData(), sizeof pid);
    return pid;
}

struct Exit
{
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
        result.errors = readAll(errors[0]);
        result.status = waitBounded(pid);
    }
    ::close(errors[0]);
    ::close(sockets[0]);
    return result;
}

} // namespace

Q_DECLARE_METATYPE(Probe)

class TestSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void walls_data();
    void walls();
    void landlockAloneRefusesOpening();
    void diesWithItsParent();
    void refusesWhenTheParentIsGone();
    void refusesASocketNotFromItsParent();
    void exitsNormallyInside();
    void leaksAreStillReported();

private:
    QTemporaryFile m_file;
};

void TestSandbox::initTestCase()
{
    QVERIFY(m_file.open());
    QCOMPARE(m_file.write(fileBytes, fileSize), qint64(fileSize));
    QVERIFY(m_file.flush());
    qInfo("Landlock ABI %d; sandbox %s", landlockAbi(),
          sandboxIsLoosened() ? "loosened for the sanitizer runtime" : "in full");
}

void TestSandbox::walls_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<int>("signal"); // 0: the child must exit with Done
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("skip");

    const QString open = sandboxIsLoosened()
                             ? QStringLiteral("the sanitizer runtime needs to open files")
                             : QString();
    const QString processes =
        sandboxIsLoosened()
            ? QStringLiteral("the leak check starts a tracer thread and ptraces the process")
            : QString();
    const QString none;

    QTest::newRow("read a descriptor opened before")
        << &readFileOpenedBefore << 0 << QByteArray() << none;
    QTest::newRow("lseek on it") << &seekFileOpenedBefore << 0 << QByteArray() << none;
    QTest::newRow("fstat on it") << &fstatFileOpenedBefore << 0 << QByteArray() << none;
    QTest::newRow("receive a descriptor over SCM_RIGHTS and read it")
        << &receiveDescriptor << 0 << QByteArray() << none;
    QTest::newRow("answer with sendmsg")
        << &answerWithSendmsg << 0 << QByteArray(answerBytes) << none;
    QTest::newRow("answer with send") << &answerWithSend << 0 << QByteArray(answerBytes) << none;
    QTest::newRow("malloc, memset, realloc and free 64 MiB")
        << &allocateLarge << 0 << QByteArray() << none;
    QTest::newRow("getrandom") << &randomBytes << 0 << QByteArray() << none;
    QTest::newRow("isatty says no") << &isattyOnSocket << 0 << QByteArray() << none;
    QTest::newRow("abort ends it with SIGABRT") << &abortItself << SIGABRT << QByteArray() << none;

    QTest::newRow("open /etc/passwd: EPERM") << &openPasswd << 0 << QByteArray() << open;
    QTest::newRow("openat2 /etc/passwd: EPERM")
        << &openPasswdThroughOpenat2 << 0 << QByteArray() << open;
    QTest::newRow("create a file in /tmp: EPERM") << &createFile << 0 << QByteArray() << open;
    QTest::newRow("stat /etc/passwd: EPERM") << &statPasswd << 0 << QByteArray() << open;
#if defined(SYS_stat)
    QTest::newRow("the old stat call on /etc/passwd: EPERM")
        << &statPasswdThroughOldCall << 0 << QByteArray() << open;
#endif
    QTest::newRow("mprotect to executable: EPERM") << &makeExecutable << 0 << QByteArray() << none;
    QTest::newRow("mmap executable: EPERM") << &mapExecutable << 0 << QByteArray() << none;

    QTest::newRow("socket AF_INET") << &socketInet << SIGSYS << QByteArray() << none;
    QTest::newRow("socket AF_UNIX") << &socketUnix << SIGSYS << QByteArray() << none;
    QTest::newRow("connect") << &connectUnix << SIGSYS << QByteArray() << none;
    QTest::newRow("sendto an address") << &sendToAddress << SIGSYS << QByteArray() << none;
    QTest::newRow("execve /bin/true") << &executeTrue << SIGSYS << QByteArray() << none;
    QTest::newRow("fork") << &forkChild << SIGSYS << QByteArray() << processes;
    QTest::newRow("clone3") << &clone3Child << SIGSYS << QByteArray() << none;
    QTest::newRow("ptrace PTRACE_TRACEME") << &ptraceMe << SIGSYS << QByteArray() << processes;
    QTest::newRow("kill the parent") << &signalParent << SIGSYS << QByteArray() << none;
#if defined(__x86_64__)
    QTest::newRow("i386 call through int 0x80")
        << &ia32Call << SIGSYS << QByteArray()
        << (ia32Available() ? none : QStringLiteral("this kernel runs no i386 calls"));
    QTest::newRow("x32 call") << &x32Call << SIGSYS << QByteArray() << none;
#endif
}

void TestSandbox::walls()
{
    QFETCH(Probe, probe);
    QFETCH(int, signal);
    QFETCH(QByteArray, answer);
    QFETCH(QString, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));

    const int file = ::open(QFile::encodeName(m_file.fileName()).constData(), O_RDONLY);
    QVERIFY(file >= 0);
    int sockets[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    // Queued before the child exists: a child whose probe never reads the
    // socket may end before a later send, which would then fail.
    const bool sent = sendDescriptor(sockets[0], file);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        defaultSignalHandlersAsAfterExec();
        ::close(sockets[0]);
        const Child child{file, sockets[1]};
        std::string error;
        if (!enterSandbox(child.socket, error))
            ::_exit(NoSandbox);
        ::_exit(probe(child));
    }
    ::close(sockets[1]);
    const std::optional<int> status = waitBounded(pid);
    ::close(file);
    QByteArray received;
    char buffer[256];
    ssize_t got;
    while ((got = ::recv(sockets[0], buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
        received.append(buffer, int(got));
    ::close(sockets[0]);

    QVERIFY(sent);
    QVERIFY2(status, "the child did not end within five seconds");
    if (signal) {
        QVERIFY2(WIFSIGNALED(*status) && WTERMSIG(*status) == signal,
                 describeStatus(*status).c_str());
    } else {
        QVERIFY2(WIFEXITED(*status) && WEXITSTATUS(*status) == Done,
                 describeStatus(*status).c_str());
    }
    QCOMPARE(received, answer);
}

void TestSandbox::landlockAloneRefusesOpening()
{
    // Without the filter's EPERM in the way, Landlock's own refusal shows.
    if (landlockAbi() == 0)
        QSKIP("this kernel has no Landlock");
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        std::string error;
        if (!denyFileAccess(error))
            ::_exit(NoSandbox);
        ::_exit(refusedWith(::open("/etc/passwd", O_RDONLY | O_CLOEXEC), EACCES));
    }
    const std::optional<int> status = waitBounded(pid);
    QVERIFY2(status, "the child did not end within five seconds");
    QVERIFY2(WIFEXITED(*status) && WEXITSTATUS(*status) == Done, describeStatus(*status).c_str());
}

void TestSandbox::diesWithItsParent()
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
        int ready[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0 || ::pipe(ready) != 0)
            ::_exit(WrongResult);
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::close(ready[0]);
            ::close(report[1]);
            std::string error;
            if (!enterSandbox(sockets[1], error))
                ::_exit(NoSandbox);
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(WrongResult);
            // Waits with allowed calls only, so only a signal can end it.
            for (;;)
                ::sleep(1000);
        }
        ::close(ready[1]);
        // The parent dies only once the child is inside.
        char byte = 0;
        if (grandchild < 0 || ::read(ready[0], &byte, 1) != 1)
            ::_exit(WrongResult);
        ::_exit(::write(report[1], &grandchild, sizeof grandchild) == sizeof grandchild
                    ? Done
                    : WrongResult);
    }
    ::close(report[1]);
    const std::optional<pid_t> grandchild = readPid(report[0]);
    ::close(report[0]);
    const std::optional<int> middleStatus = waitBounded(middle);
    QVERIFY2(middleStatus && WIFEXITED(*middleStatus) && WEXITSTATUS(*middleStatus) == Done,
             "the middle process did not start a sandboxed child");
    QVERIFY(grandchild);
    const std::optional<int> status = waitBounded(*grandchild);
    QVERIFY2(status, "the sandboxed child outlived its parent by five seconds");
    QVERIFY2(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL, describeStatus(*status).c_str());
}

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
        const pid_t parent = ::getpid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::close(report[1]);
            // Only a new parent means the old one is gone: its descriptors
            // close while it is still dying, before we are handed on.
            int tick = 0;
            for (; ::getppid() == parent && tick < 5000; ++tick)
                ::usleep(1000);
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
    QVERIFY2(WIFEXITED(*status) && WEXITSTATUS(*status) == Done, describeStatus(*status).c_str());
}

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

void TestSandbox::exitsNormallyInside()
{
    const Exit exit = runExitInside("clean");
    QVERIFY2(exit.status, "the child did not end within five seconds");
    QVERIFY2(WIFEXITED(*exit.status) && WEXITSTATUS(*exit.status) == Done,
             (describeStatus(*exit.status) + "\n" + exit.errors.toStdString()).c_str());
    QCOMPARE(exit.errors, QByteArray());
}

void TestSandbox::leaksAreStillReported()
{
    if (!sandboxIsLoosened())
        QSKIP("this build has no leak checker");
    const Exit exit = runExitInside("leak");
    QVERIFY2(exit.status, "the child did not end within five seconds");
    QVERIFY2(WIFEXITED(*exit.status) && WEXITSTATUS(*exit.status) != Done,
             describeStatus(*exit.status).c_str());
    QVERIFY2(exit.errors.contains("detected memory leaks"), exit.errors.constData());
}

QTEST_APPLESS_MAIN(TestSandbox)
#include "tst_sandbox.moc"
