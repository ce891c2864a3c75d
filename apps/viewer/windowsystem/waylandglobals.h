// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Zentiq {

// A non-blocking connection to the compositor listening at socketPath, made or
// under way (a compositor whose queue of new clients is full is there all the
// same); -1 for none.
int connectWaylandSocket(const std::string& socketPath);

// The globals a Wayland compositor offers, asked for on a connection of its own
// before Qt connects, up to its answer to a sync. What it sends is read within
// bounds; silence by the deadline or nonsense tells nothing (nullopt).
std::optional<std::vector<std::string>> waylandGlobalsAt(const std::string& socketPath,
                                                         std::chrono::milliseconds deadline);

} // namespace Zentiq
