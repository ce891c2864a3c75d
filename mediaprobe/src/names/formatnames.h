// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

#include <string>

namespace Zentiq::MediaProbe {

// The format identifier describe() writes: the container a person would name
// ("mp4", "mov", "webm"), not the demuxer that read it.
std::string formatIdOf(const ProbeContainer& container);

// A file name's extension, lower case, without the dot; empty when it has none.
std::string extensionOf(const std::string& name);

} // namespace Zentiq::MediaProbe
