// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// What a sanitizer build's runtime needs inside the walls, laid over a policy
// before its own rules; nothing in any other build.
#pragma once

#include "seccompfilter.h"

namespace Zentiq::Sandbox {

enum class Process
{
    Reader,
    Host,
};

void loosenForSanitizer(SeccompFilter& filter, Process process);

} // namespace Zentiq::Sandbox
