// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-peakrss: the peak RSS of every process a command runs, added up; prints
// "process PID PEAK_KB PROGRAM[>PROGRAM...]" lines, then "total KB".
// Usage: zentiq-peakrss COMMAND [ARGUMENT...]; exit status: the command's (1 if killed).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/kcmp.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Process
{
    long peakKb = 0;
    std::string programs;
    bool seen = false;
};

struct Task
{
    pid_t process = 0;
    // Its memory is its parent's (vfork, posix_spawn, or this program's own
    // child before it execs the command).
    bool borrowed = false;
};

long statusField(pid_t tid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(tid) + "/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    }
    return -1;
}

// The file name of the program, not the command name, which the kernel cuts
// to 15 characters.
std::string programName(pid_t tid)
{
    char path[4096];
    const ssize_t length =
        readlink(("/proc/" + std::to_string(tid) + "/exe").c_str(), path, sizeof path - 1);
    if (length <= 0)
        return "?";
    path[length] = '\0';
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

std::map<pid_t, Task> tasks;
std::map<pid_t, Process> processes;
std::vector<pid_t> order;

Process& processOf(pid_t pid)
{
    Process& process = processes[pid];
    if (!process.seen) {
        process.seen = true;
        order.push_back(pid);
    }
    return process;
}

// The memory the task uses now, if it is its own, as its process's peak so far.
void takePeak(pid_t tid)
{
    const Task& task = tasks[tid];
    if (task.borrowed)
        return;
    const long kb = statusField(tid, "VmHWM");
    Process& process = processOf(task.process);
    process.peakKb = std::max(process.peakKb, kb);
}

// A task met for the first time: a new thread of a known process or a new
// process, which may share its parent's memory until it execs.
Task& taskOf(pid_t tid)
{
    auto found = tasks.find(tid);
    if (found != tasks.end())
        return found->second;
    Task task;
    task.process = static_cast<pid_t>(statusField(tid, "Tgid"));
    if (task.process == tid) {
        const auto parent = static_cast<pid_t>(statusField(tid, "PPid"));
        task.borrowed = syscall(SYS_kcmp, parent, tid, KCMP_VM, 0, 0) == 0;
    }
    return tasks[tid] = task;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: zentiq-peakrss COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        // A sandboxed reader may still be traced from outside; its filter refuses its own ptrace.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ptrace(PTRACE_SETOPTIONS, child, nullptr,
           PTRACE_O_TRACEFORK | PTRACE_O_TRACEVFORK | PTRACE_O_TRACECLONE | PTRACE_O_TRACEEXEC |
               PTRACE_O_TRACEEXIT | PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    tasks[child] = Task{child, true};
    ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);

    int childStatus = 0;
    std::map<pid_t, bool> started; // tasks whose attach stop has been passed
    started[child] = true;
    for (;;) {
        const pid_t tid = waitpid(-1, &status, __WALL);
        if (tid < 0) {
            if (errno == EINTR)
                continue;
            break; // no task left
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid == child)
                childStatus = status;
            tasks.erase(tid);
            continue;
        }
        if (!WIFSTOPPED(status))
            continue;
        Task& task = taskOf(tid);
        const int signal = WSTOPSIG(status);
        const int event = status >> 16;
        int deliver = 0;
        if (signal == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            if (ptrace(PTRACE_GET_SYSCALL_INFO, tid, sizeof info, &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_ENTRY &&
                (info.entry.nr == SYS_execve || info.entry.nr == SYS_execveat))
                takePeak(tid); // the program that is about to be replaced
        } else if (signal == SIGTRAP && event == PTRACE_EVENT_EXEC) {
            unsigned long former = 0;
            ptrace(PTRACE_GETEVENTMSG, tid, nullptr, &former);
            // A thread that execs takes over its process's id.
            if (static_cast<pid_t>(former) != tid)
                tasks.erase(static_cast<pid_t>(former));
            Task& self = tasks[tid];
            self.process = tid;
            self.borrowed = false;
            Process& process = processOf(tid);
            if (!process.programs.empty())
                process.programs += '>';
            process.programs += programName(tid);
        } else if (signal == SIGTRAP && event == PTRACE_EVENT_EXIT) {
            takePeak(tid);
            Process& process = processOf(task.process);
            if (process.programs.empty() && !task.borrowed)
                process.programs = programName(tid);
        } else if (signal == SIGTRAP &&
                   (event == PTRACE_EVENT_FORK || event == PTRACE_EVENT_VFORK ||
                    event == PTRACE_EVENT_CLONE)) {
            // The new task is looked at when it first stops.
        } else if (signal == SIGSTOP && !started[tid]) {
            // The stop every new traced task starts with, not a signal to pass on.
            started[tid] = true;
        } else if (event == 0) {
            deliver = signal;
        }
        ptrace(PTRACE_SYSCALL, tid, nullptr, deliver);
    }

    long total = 0;
    for (pid_t pid : order) {
        const Process& process = processes[pid];
        if (process.peakKb <= 0)
            continue;
        std::printf("process %d %ld %s\n", pid, process.peakKb, process.programs.c_str());
        total += process.peakKb;
    }
    std::printf("total %ld\n", total);
    if (WIFEXITED(childStatus))
        return WEXITSTATUS(childStatus);
    return 1;
}
