// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "landlock.h"

#include "sandbox.h"
#include "systemerror.h"

#include <cerrno>
#include <cstdint>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Zentiq::Sandbox {

namespace {

// Rights newer than Debian 12's <linux/landlock.h>, which stops at ABI 2; the
// values are kernel ABI and never change.
constexpr std::uint64_t accessFsTruncate = 1ULL << 14; // ABI 3
constexpr std::uint64_t accessFsIoctlDev = 1ULL << 15; // ABI 5
constexpr std::uint64_t accessNetBindTcp = 1ULL << 0;  // ABI 4
constexpr std::uint64_t accessNetConnectTcp = 1ULL << 1;
constexpr std::uint64_t scopeAbstractUnixSocket = 1ULL << 0; // ABI 6
constexpr std::uint64_t scopeSignal = 1ULL << 1;

// struct landlock_ruleset_attr as newer kernels have it; an older kernel takes
// the longer struct as long as the fields it does not know are zero.
struct RulesetAttr
{
    std::uint64_t handledAccessFs = 0;
    std::uint64_t handledAccessNet = 0;
    std::uint64_t scoped = 0;
};

RulesetAttr denyEverything(int abi)
{
    RulesetAttr attr;
    attr.handledAccessFs = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1;
    if (abi >= 2)
        attr.handledAccessFs |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3)
        attr.handledAccessFs |= accessFsTruncate;
    if (abi >= 5)
        attr.handledAccessFs |= accessFsIoctlDev;
    if (abi >= 4)
        attr.handledAccessNet = accessNetBindTcp | accessNetConnectTcp;
    if (abi >= 6)
        attr.scoped = scopeAbstractUnixSocket | scopeSignal;
    return attr;
}

} // namespace

std::string landlockRefusal()
{
    if (::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) > 0)
        return std::string();
    // EOPNOTSUPP: built in, but left out of the security modules at boot.
    const char* why = errno == EOPNOTSUPP ? "the kernel has it turned off" : "the kernel has none";
    return std::string("the reader runs without Landlock: ") + why;
}

bool denyFileAccess(std::string& lost, std::string& error)
{
    const int abi = landlockAbi();
    if (abi == 0) {
        lost = landlockRefusal();
        return true;
    }
    // Landlock restricts only a process with no_new_privs (or CAP_SYS_ADMIN).
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        error = withErrno("prctl(PR_SET_NO_NEW_PRIVS)", errno);
        return false;
    }
    const RulesetAttr attr = denyEverything(abi);
    const long ruleset = ::syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0);
    if (ruleset < 0) {
        error = withErrno("landlock_create_ruleset", errno);
        return false;
    }
    const long rc = ::syscall(SYS_landlock_restrict_self, int(ruleset), 0);
    const int restrictError = errno;
    ::close(int(ruleset));
    if (rc != 0) {
        error = withErrno("landlock_restrict_self", restrictError);
        return false;
    }
    return true;
}

int landlockAbi()
{
    const long abi =
        ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi > 0 ? int(abi) : 0;
}

} // namespace Zentiq::Sandbox
