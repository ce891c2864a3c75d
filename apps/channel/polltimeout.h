// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <chrono>

namespace Zentiq {

// Milliseconds left until deadline, as poll() takes them: -1 (no bound) for
// time_point::max(), 0 once it has passed. One more than the truncated count,
// so that a wait never ends just before its deadline.
int pollTimeout(std::chrono::steady_clock::time_point deadline);

enum class Readiness
{
    Ready,
    TimedOut,
    // poll() failed.
    Failed
};

// Waits no longer than deadline for events (POLLIN, POLLOUT) on fd, through
// EINTR.
Readiness waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline);

} // namespace Zentiq
