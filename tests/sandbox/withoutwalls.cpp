// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// Runs a program as a kernel without user namespaces or Landlock would, the
// way a container's own filter does: unshare fails with EPERM and Landlock's
// calls with ENOSYS, for it and every process it starts.
//
//   sandbox-without-walls PROGRAM [ARGUMENT...]
#include <seccomp.h>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter || seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(unshare), 0) < 0 ||
        seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(landlock_create_ruleset), 0) <
            0 ||
        seccomp_load(filter) < 0) {
        std::perror("sandbox-without-walls: seccomp");
        return 3;
    }
    seccomp_release(filter);
    ::execv(argv[1], argv + 1);
    std::perror("sandbox-without-walls: execv");
    return 127;
}
