// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

namespace Zentiq {

// The opener child's whole life, forked from the viewer (which may have threads,
// so only async-signal-safe calls): an order at a time on socket, the file sent
// on to its reader and closed, the reply out, until the viewer closes its end.
[[noreturn]] void serveOpenings(int socket);

} // namespace Zentiq
