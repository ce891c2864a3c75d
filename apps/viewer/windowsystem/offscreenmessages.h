// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

namespace Zentiq {

// Leaves out the two warnings Qt's offscreen platform gives on every run, and
// hands every other message on to the handler in place before.
void quietenOffscreenMessages();

} // namespace Zentiq
