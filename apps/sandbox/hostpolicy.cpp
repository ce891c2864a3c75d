// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "hostpolicy.h"

#include "readerpolicy.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>

namespace Zentiq::Sandbox {

void addHostPolicy(SeccompFilter& filter, int channel)
{
    // Its rules cannot name a reader not yet forked; each reader's own filter
    // narrows these to itself, and Landlock keeps them inside the sandbox.
    filter.allowAnyArguments({SCMP_SYS(kill), SCMP_SYS(tgkill)});

    addReaderPolicy(filter, channel);

    // Forking a reader on the descriptors the viewer sent for it.
    constexpr std::uint64_t sharing = CLONE_VM | CLONE_THREAD | CLONE_SIGHAND | CLONE_FS |
                                      CLONE_FILES | CLONE_VFORK | CLONE_PARENT | CLONE_PTRACE |
                                      CLONE_NEWNS | CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWIPC |
                                      CLONE_NEWPID | CLONE_NEWUTS | CLONE_NEWCGROUP | CLONE_PIDFD;
    filter.allow(SCMP_SYS(pidfd_open));      // the reader's end, to poll for
    filter.allow(SCMP_SYS(set_robust_list)); // glibc's fork, in the child
    filter.allow(SCMP_SYS(dup2));            // the reader's socket and pipe into place
    filter.allow(SCMP_SYS(dup3));
    filter.allow(SCMP_SYS(close_range));                  // the host's other descriptors gone
    filter.allow(SCMP_SYS(seccomp));                      // the reader's own filter
    filter.allow(SCMP_SYS(clone), masked(0, sharing, 0)); // fork(), and nothing shared
    filter.allow(SCMP_SYS(wait4));
    filter.allow(SCMP_SYS(waitid));
    filter.allowWhere(SCMP_SYS(prctl), 0, // the reader's death signal and filter
                      {PR_SET_PDEATHSIG, PR_SET_NO_NEW_PRIVS, PR_GET_NO_NEW_PRIVS});
    filter.allow(SCMP_SYS(getsockopt), equals(1, SOL_SOCKET),
                 equals(2, SO_PEERCRED)); // the reader's check of its socket
}

} // namespace Zentiq::Sandbox
