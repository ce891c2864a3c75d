// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The session bus where none can be reached: told so before the toolkit looks for one.
#pragma once

namespace Zentiq {

// Where the environment names no session bus, the runtime folder holds none and
// no dbus-launch could start one, D-Bus is told the bus is disabled, so that the
// toolkit's accessibility bridge gives up at once instead of forking to look for
// that program; the outcome, no bus, is the same. Before any thread is started.
void markUnreachableSessionBus();

} // namespace Zentiq
