// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "polltimeout.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <poll.h>

namespace Zentiq {

int pollTimeout(std::chrono::steady_clock::time_point deadline)
{
    if (deadline == std::chrono::steady_clock::time_point::max())
        return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now()) +
                      std::chrono::milliseconds(1);
    return static_cast<int>(
        std::clamp<long long>(left.count(), 0, std::numeric_limits<int>::max()));
}

Readiness waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    // The timeout is worked out anew on each round, so repeated signals cannot stretch the wait.
    for (;;) {
        pollfd wait = {fd, events, 0};
        const int ready = ::poll(&wait, 1, pollTimeout(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return Readiness::Failed;
        // Ready may also mean a hangup or error, which the caller's next read or write reports.
        return ready == 0 ? Readiness::TimedOut : Readiness::Ready;
    }
}

} // namespace Zentiq
