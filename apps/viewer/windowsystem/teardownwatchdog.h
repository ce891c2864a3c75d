// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

namespace Zentiq {

// For main's return once a run that showed windows is over: returns status.
// Qt 5.15's Wayland platform can hang while the application object is
// destroyed (its event thread waiting for a read of the connection that
// nobody makes, the main thread waiting for that thread), which would leave
// the viewer running with no window and its status never told. On Wayland a
// thread then ends the process with status if it is still there two seconds
// later; an ordinary end takes milliseconds. Elsewhere it does nothing.
int armTeardownWatchdog(int status);

} // namespace Zentiq
