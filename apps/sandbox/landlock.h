// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The FileAccess wall: a Landlock ruleset without rules, handling every right
// the kernel's ABI knows, so that each is refused.
#pragma once

#include <string>

namespace Zentiq::Sandbox {

// True, doing nothing but say so in lost, where the kernel has no Landlock.
bool denyFileAccess(std::string& lost, std::string& error);

// Why the kernel gives no Landlock, or nothing where it does.
std::string landlockRefusal();

} // namespace Zentiq::Sandbox
