// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "hostpolicy.h"

#include "readerpolicy.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>

namespace Zentiq::Sandbox {

void addHostPolicy(SeccompFilter& filter, int channel)
{
    const auto socket = static_cast<std::uint64_t>(channel);
    constexpr std::uint64_t sharing = CLONE_VM | CLONE_THREAD | CLONE_SIGHAND | CLONE_FS |
                                      CLONE_FILES | CLONE_VFORK | CLONE_PARENT | CLONE_PTRACE |
                                      CLONE_NEWNS | CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWIPC |
                                      CLONE_NEWPID | CLONE_NEWUTS | CLONE_NEWCGROUP | CLONE_PIDFD;

    // Its rules cannot name a reader not yet forked, whose abort() signals
    // itself; each reader's own filter narrows these to itself.
    filter.allowAnyArguments({SCMP_SYS(kill), SCMP_SYS(tgkill)});

    addReaderPolicy(filter, channel);

    // Waiting for the viewer's asks and its readers' ends, and telling of them.
    filter.allow(SCMP_SYS(poll));                       // the channel and each reader's pidfd
    filter.allow(SCMP_SYS(sendmsg), equals(0, socket)); // each reader's pid with a pidfd
    filter.allow(SCMP_SYS(pidfd_open));                 // a reader's pidfd
    filter.allow(SCMP_SYS(wait4));                      // a reader's end

    // Forking a reader, which then puts up its own walls under these.
    filter.allow(SCMP_SYS(clone), masked(0, sharing, 0)); // fork(), and nothing shared
    filter.allow(SCMP_SYS(set_robust_list));              // glibc's fork, in the child
    filter.allow(SCMP_SYS(dup2));                         // the reader's socket and pipe into place
    filter.allow(SCMP_SYS(close_range));                  // the host's other descriptors gone
    filter.allowWhere(SCMP_SYS(prctl), 0,
                      {PR_SET_PDEATHSIG, PR_SET_NO_NEW_PRIVS}); // death signal, filter
    filter.allow(SCMP_SYS(getppid));                            // the host still its parent
    filter.allow(SCMP_SYS(getsockopt), equals(1, SOL_SOCKET),
                 equals(2, SO_PEERCRED)); // the viewer made its socket
    filter.allow(SCMP_SYS(prlimit64), equals(0, 0),
                 equals(1, RLIMIT_NOFILE)); // the reader's descriptors, fewer
    filter.allow(SCMP_SYS(prlimit64), equals(0, 0),
                 equals(1, RLIMIT_CPU)); // the reader's CPU time, bounded
    filter.allow(SCMP_SYS(seccomp));     // its own filter
}

} // namespace Zentiq::Sandbox
