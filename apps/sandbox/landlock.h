// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The FileAccess wall: a Landlock ruleset without rules, handling every right
// the kernel's ABI knows, so that each is refused.
#pragma once

#include <string>

namespace Zentiq::Sandbox {

// True, doing nothing, where the kernel has no Landlock.
bool denyFileAccess(std::string& error);

} // namespace Zentiq::Sandbox
