// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

namespace Zentiq::MediaProbe {

class AvSource;

// An ISO file whose samples are in fragments (moof, traf, trun: fragmented
// MP4, DASH's segments joined to their initialisation, Smooth Streaming)
// keeps an empty sample table in its moov, and FFmpeg's rate is that
// table's or a segment index's. The fragments' own sample sizes and
// durations, summed for each track, give each stream its rate instead. The
// fragments' headers are the file's index: they are read whole, up to a
// bound; files without fragments are left as they are.
void takeFragmentRates(const AvSource& source, ProbeContainer& values);

} // namespace Zentiq::MediaProbe
