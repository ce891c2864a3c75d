// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "capabilities.h"

#include "systemerror.h"

#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Zentiq::Sandbox {

bool dropCapabilities(std::string& error)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, sets) != 0) {
        error = withErrno("capget", errno);
        return false;
    }
    // The bounding set first, while we hold CAP_SETPCAP; without it (no user
    // namespace) the set stays, and bounds only an exec, which there is none of.
    if (sets[CAP_TO_INDEX(CAP_SETPCAP)].effective & CAP_TO_MASK(CAP_SETPCAP)) {
        for (int capability = 0; ::prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability) {
            if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) {
                error = withErrno("prctl(PR_CAPBSET_DROP)", errno);
                return false;
            }
        }
    }
    // EINVAL: a kernel without ambient capabilities, so none to clear.
    if (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL) {
        error = withErrno("prctl(PR_CAP_AMBIENT_CLEAR_ALL)", errno);
        return false;
    }
    std::memset(sets, 0, sizeof sets);
    if (::syscall(SYS_capset, &header, sets) != 0) {
        error = withErrno("capset", errno);
        return false;
    }
    return true;
}

} // namespace Zentiq::Sandbox
