// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

namespace Zentiq::MediaProbe {

class AvSource;

// A FLAC file whose stream information counts no samples (a writer that
// could not go back to fill the count in, as one writing to a pipe) lasts
// until its last frame ends: that frame's header numbers it (or its first
// sample) and gives its block size. For a file of one stream the demuxer
// gives no length of.
void takeFlacLength(const AvSource& source, ProbeContainer& values);

} // namespace Zentiq::MediaProbe
