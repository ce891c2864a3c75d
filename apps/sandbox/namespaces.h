// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The Namespaces wall: new user, network, IPC and mount namespaces, the last
// with an empty, read-only root.
#pragma once

#include <string>

namespace Zentiq::Sandbox {

// True without the namespaces where the kernel lets no process make them;
// false, with error set, where it made them and then refused a step.
bool enterNamespaces(bool emptyRoot, std::string& error);

} // namespace Zentiq::Sandbox
