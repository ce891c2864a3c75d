// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

#include <cstdint>

namespace Zentiq::MediaProbe {

class AvSource;

// The length a Musepack SV8 file's stream header counts (the samples it
// holds, less the encoder's silence at the start), over the demuxer's
// estimate: for a file of one audio stream that has such a header where the
// format puts it.
void takeMusepackLength(const AvSource& source, ProbeContainer& values);

} // namespace Zentiq::MediaProbe
