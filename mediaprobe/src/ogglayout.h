// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

#include <cstdint>
#include <vector>

namespace Zentiq::MediaProbe {

class AvSource;

// Where each logical stream of an Ogg file's first chain ends, by its last
// granule position, in the order the chain's first pages begin them (the
// demuxer's stream order); -1 for a stream whose end was not found. Empty
// when the file is not chained: one chain ends where the file does, and the
// demuxer reads that end itself. A chained file's next chain takes the
// demuxer's stream over, so the end it reads is the last chain's.
//
// The chains follow each other, so the first one's end is found by halving
// the file between a page of the first chain and one of another: a few dozen
// reads of at most two pages each, however long the file.
std::vector<std::int64_t> oggFirstChainEnds(const AvSource& source, std::int64_t fileSize);

// The bytes of the packets from the page at from to the file's end: counted
// page by page where that is no more than two samples' bytes, and otherwise
// the packets' share of the pages in two samples of that many bytes, a third
// and two thirds of the way in, applied to the rest. 0 when the pages could
// not be followed.
std::int64_t oggPacketBytes(const AvSource& source, std::int64_t from, std::int64_t fileSize,
                            std::int64_t sampleBytes);

// Gives the audio streams of a chained file's first chain their own ends
// (ProbeStream::chainEnd), where the codec's granule counts samples.
void takeOggChainEnds(const AvSource& source, ProbeContainer& values);

} // namespace Zentiq::MediaProbe
