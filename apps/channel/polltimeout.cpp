// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "polltimeout.h"

#include <algorithm>
#include <limits>

// Turns a deadline into a poll() timeout: 2.3 ms left truncates to 2 and gives 3, while the clamp
// keeps a passed deadline from coming out negative, which poll() takes as endless.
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
