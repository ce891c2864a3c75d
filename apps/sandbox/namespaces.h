// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The Namespaces wall: new user, network, IPC and mount namespaces, the last
// with an empty, read-only root.
#pragma once

#include <string>

namespace Zentiq::Sandbox {

// Where the kernel lets no process make the namespaces, or no mount in them,
// true with lost saying which wall is missing and why; false, with error set,
// where it made them and then refused a step.
bool enterNamespaces(bool emptyRoot, std::string& lost, std::string& error);

// Why this process could not make the namespaces and its empty root, or
// nothing where it can. Forks to find out.
std::string namespacesRefusal();

} // namespace Zentiq::Sandbox
