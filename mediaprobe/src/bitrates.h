// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

#include <cstdint>
#include <vector>

namespace Zentiq::MediaProbe {

// A stream's bitrate in bits per second, as the file states it (its header,
// its codec's frames, its tags) or PCM's samples make it; 0 when not known.
// Nothing is made up: a stream that says nothing, or something it cannot
// carry, has no bitrate.
std::int64_t streamBitRate(const ProbeStream& stream);
bool bitRateKnown(const ProbeStream& stream);

// For a shown stream that states no rate, the one the file's own bytes give
// where the container's traits allow it (see docs/bitrates.md); 0 when they
// give none. streams are all the file's, as judged.
std::int64_t measuredBitRate(const ProbeStream& stream, const std::vector<ProbeStream>& streams,
                             const ProbeContainer& container);

// Whether the file's rest could give a stream its rate: exactly one shown
// stream states none, and no other states only a nominal one. The reader
// counts the container's own headers in the rest only then.
bool restGivesARate(const ProbeContainer& container);

} // namespace Zentiq::MediaProbe
