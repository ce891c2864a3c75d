// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The Capabilities wall: every set emptied, the bounding set where we may.
#pragma once

#include <string>

namespace Zentiq::Sandbox {

// After the namespaces, which hand the process a full set inside them.
bool dropCapabilities(std::string& error);

} // namespace Zentiq::Sandbox
