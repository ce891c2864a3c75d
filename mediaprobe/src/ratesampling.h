// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

#include <cstdint>

struct AVFormatContext;

namespace Zentiq::MediaProbe {

class AvSource;

// Each of the stretches of a multiplex whose packets are counted for a video
// stream's rate: a few seconds at broadcast rates.
constexpr std::int64_t RateSampleBytes = std::int64_t(1) << 20;

// Where the demuxer's traits call for it and a shown video stream declares
// no rate it spends, the packets of each stream within stretches of the file
// (ProbeStream::sampledBytes, ProbeContainer::sampleSpan and samplePadding),
// for describe() to work the rate out from. Only within the bytes the source
// still allows, counting the padding's second look at the stretches;
// headerSize is where the packets begin.
void sampleStreamBytes(AVFormatContext* context, AvSource& source, std::int64_t headerSize,
                       ProbeContainer& values);

} // namespace Zentiq::MediaProbe
