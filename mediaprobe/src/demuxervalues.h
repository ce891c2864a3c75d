// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

#include <string>

struct AVFormatContext;

namespace Zentiq::MediaProbe {

// What the demuxer has found so far, copied out of FFmpeg's structures.
// extension is the file's, lower case (formatnames.h's extensionOf()).
ProbeContainer containerValues(AVFormatContext* context, const std::string& extension);

} // namespace Zentiq::MediaProbe
