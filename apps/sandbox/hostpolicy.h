// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The reader host's seccomp policy: the reader's, which every forked reader
// runs under as well as its own, and what forking and waiting for readers takes.
#pragma once

#include "seccompfilter.h"

namespace Zentiq::Sandbox {

void addHostPolicy(SeccompFilter& filter, int channel);

} // namespace Zentiq::Sandbox
