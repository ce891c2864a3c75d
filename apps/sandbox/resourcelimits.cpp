// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "resourcelimits.h"

#include "systemerror.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Zentiq::Sandbox {

namespace {

// Lowered to at most soft and hard: a limit the process was started with
// that is lower already stays.
bool setLimit(int resource, rlim_t soft, rlim_t hard, const char* name, std::string& error)
{
    rlimit limit = {};
    if (::getrlimit(resource, &limit) != 0) {
        error = withErrno(name, errno);
        return false;
    }
    limit.rlim_max = std::min(limit.rlim_max, hard);
    limit.rlim_cur = std::min({limit.rlim_cur, soft, limit.rlim_max});
    if (::setrlimit(resource, &limit) != 0) {
        error = withErrno(name, errno);
        return false;
    }
    return true;
}

bool setLimit(int resource, rlim_t value, const char* name, std::string& error)
{
    return setLimit(resource, value, value, name, error);
}

// Where /proc is not there or not writable (some containers), the kernel
// chooses by size alone, which a reader's bound keeps small anyway.
void putFirstForTheOomKiller()
{
    const int fd = ::open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)!::write(fd, "1000", 4);
    ::close(fd);
}

} // namespace

bool limitHostResources(bool boundAddressSpace, std::string& error)
{
    putFirstForTheOomKiller();
    if (boundAddressSpace &&
        !setLimit(RLIMIT_AS, ResourceLimits::AddressSpace, "setrlimit(RLIMIT_AS)", error))
        return false;
    return setLimit(RLIMIT_FSIZE, 0, "setrlimit(RLIMIT_FSIZE)", error) &&
           setLimit(RLIMIT_CORE, 0, "setrlimit(RLIMIT_CORE)", error) &&
           setLimit(RLIMIT_NOFILE, ResourceLimits::HostDescriptors, "setrlimit(RLIMIT_NOFILE)",
                    error);
}

bool limitReaderResources(std::string& error)
{
    return setLimit(RLIMIT_NOFILE, ResourceLimits::ReaderDescriptors, "setrlimit(RLIMIT_NOFILE)",
                    error) &&
           setLimit(RLIMIT_CPU, ResourceLimits::ReaderCpuSeconds,
                    ResourceLimits::ReaderCpuSeconds + 1, "setrlimit(RLIMIT_CPU)", error);
}

} // namespace Zentiq::Sandbox
