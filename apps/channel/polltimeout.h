// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <chrono>

// Milliseconds left until deadline, as poll() takes them: -1 (no bound) for
// time_point::max(), 0 once it has passed. One more than the truncated count,
// so that a wait never ends just before its deadline.
int pollTimeout(std::chrono::steady_clock::time_point deadline);
