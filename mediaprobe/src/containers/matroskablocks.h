// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "containers/containerlayout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zentiq::MediaProbe {

// Bytes read from a file, not owned.
class ByteSpan
{
public:
    ByteSpan() = default;
    ByteSpan(const std::uint8_t* bytes, std::size_t count) : first(bytes), count(count) {}
    ByteSpan(const std::vector<std::uint8_t>& bytes) : first(bytes.data()), count(bytes.size()) {}

    const std::uint8_t* data() const { return first; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    std::uint8_t operator[](std::size_t at) const { return first[at]; }

private:
    const std::uint8_t* first = nullptr;
    std::size_t count = 0;
};

// One EBML number at at in bytes, at moved past it: an element's id (marker
// kept) or a size (allOnes: "to the end of the parent"). False where bytes
// end first or hold no such number.
bool ebmlNumber(ByteSpan bytes, std::size_t& at, bool isId, std::uint64_t& value, bool& allOnes);

// The bytes of the frames in the blocks from the first cluster to the file's
// end, less the blocks' and clusters' own headers: counted from the first
// sampleBytes of clusters, all of them where they are no more, and otherwise
// their share applied to the rest. 0 when the clusters could not be followed.
std::int64_t matroskaPacketBytes(const AvSource& source, const TopLevel& top, std::int64_t fileSize,
                                 std::int64_t sampleBytes);

// What each track's blocks hold, where the streams are the listed tracks: the
// whole file's where it is small, two stretches' otherwise, and the last
// cluster's where the file is cut short of its declared size. Gives each
// stream its frames' bytes and their time (ProbeStream::layoutBytes), marks
// a track of no blocks empty, counts a video's frames, and gives a cut
// file's streams the length their last blocks end at.
void takeBlockFigures(const AvSource& source, const TopLevel& top, ProbeContainer& values);

} // namespace Zentiq::MediaProbe
