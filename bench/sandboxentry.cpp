// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-sandbox-entry: wall time per process of entering the reader's sandbox, with
// every wall and without the namespaces, in alternated rounds of forked processes.
// Usage: zentiq-sandbox-entry [ROUNDS [PROCESSES PER ROUND]]   (6 and 200)
#include "sandbox.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds per process; negative when one could not enter.
double enterMany(unsigned walls, int processes)
{
    // The clock spans the socket pair, the fork, the child's entry and exit and the parent's wait,
    // and the total is divided by the number of processes: 500 ms for 200 of them gives 2.5.
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < processes; ++i) {
        int sockets[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
            return -1;
        // Each child is waited for before the next fork, so the processes never overlap and the
        // result is a sequential cost.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // _exit() skips the exit handlers and stdio buffers inherited from the parent; only
            // the outcome of entering travels back, as status 0 or 1.
            std::string error;
            ::_exit(Zentiq::Sandbox::enterSandbox(sockets[1], error, walls) ? 0 : 1);
        }
        int status = 0;
        // A failed fork stops at pid > 0, since waitpid(-1) would wait for any child. A child
        // killed by a signal fails WIFEXITED and counts as not entered.
        const bool entered = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                             WEXITSTATUS(status) == 0;
        ::close(sockets[0]);
        ::close(sockets[1]);
        if (!entered)
            return -1;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / processes;
}

} // namespace

int main(int argc, char** argv)
{
    // atoi() gives 0 for text that does not start with a number, so such an argument ends at the
    // usage message.
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 6;
    const int processes = argc > 2 ? std::atoi(argv[2]) : 200;
    if (rounds <= 0 || processes <= 0) {
        std::fprintf(stderr, "usage: zentiq-sandbox-entry [ROUNDS [PROCESSES PER ROUND]]\n");
        return 2;
    }
    using namespace Zentiq::Sandbox;
    double all = 0;
    double withoutNamespaces = 0;
    for (int round = 0; round < rounds; ++round) {
        const double a = enterMany(AllWalls, processes);
        const double b = enterMany(AllWalls & ~Namespaces, processes);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "zentiq-sandbox-entry: a process could not enter the sandbox\n");
            return 1;
        }
        all += a;
        withoutNamespaces += b;
    }
    std::printf("namespaces %s\n", namespacesAvailable() ? "available" : "not available");
    std::printf("every wall:             %.3f ms per process\n", all / rounds);
    std::printf("all but the namespaces: %.3f ms per process\n", withoutNamespaces / rounds);
    // Both totals cover the same number of rounds, so the division by rounds cancels out: 30
    // against 20 gives 1.50.
    std::printf("ratio:                  %.2f\n", all / withoutNamespaces);
    return 0;
}
