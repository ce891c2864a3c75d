// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

namespace ZentiqTest {

// Qt's offscreen platform warns on every fixed-size window that it cannot pass
// size hints on, and QStandardPaths that a headless session has no runtime
// directory. Neither says anything about what is checked, and under a fuzzer
// the first comes hundreds of times a second. Every other message goes on to
// the handler installed before; qFatal still aborts.
void quietenOffscreenWarnings();

} // namespace ZentiqTest
