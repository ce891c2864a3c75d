// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

namespace Zentiq {

// For main's return: returns status. On Wayland, where Qt 5.15 can hang while
// the application object is destroyed, a thread ends the process with status if
// it is still there two seconds later.
int armTeardownWatchdog(int status);

} // namespace Zentiq
