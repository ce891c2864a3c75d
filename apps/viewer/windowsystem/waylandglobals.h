// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Zentiq {

// The interfaces a Wayland compositor offers its clients, asked for on a
// connection of its own before Qt connects: the registry's globals up to the
// compositor's answer to a sync. The compositor is another program: what it
// sends is read within bounds, and one that says nothing by the deadline, or
// nonsense, has told nothing (nullopt).
std::optional<std::vector<std::string>> waylandGlobalsAt(const std::string& socketPath,
                                                         std::chrono::milliseconds deadline);

} // namespace Zentiq
