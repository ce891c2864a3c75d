// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The reader's seccomp policy: read the descriptors it is handed, answer on
// its channel, write to standard error; every other call fails or kills.
#pragma once

#include "seccompfilter.h"

namespace Zentiq::Sandbox {

void addReaderPolicy(SeccompFilter& filter, int channel);

} // namespace Zentiq::Sandbox
