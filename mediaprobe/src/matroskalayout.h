// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstdint>
#include <string>

namespace Zentiq::MediaProbe {

class AvSource;

// Matroska's top level, read by its element headers only, before the
// demuxer reads anything: what the file says it is, and how much it carries
// in its header (fonts, cover art) that the demuxer will read whole.
struct MatroskaLayout
{
    std::string docType;
    // Counted up to twice the most the reader allows.
    std::int64_t attachmentBytes = 0;
    // Where the first cluster begins; -1 when it was not found.
    std::int64_t firstCluster = -1;
};

MatroskaLayout matroskaLayout(const AvSource& source, std::int64_t attachmentLimit);

// The bytes of the frames in the blocks from the first cluster to the
// file's end, less the blocks' and clusters' own headers: counted from the
// first sampleBytes of clusters, all of them where they are no more, and
// otherwise their share applied to the rest. A stream of many small frames
// (TrueHD's 1200 a second) spends a tenth of its bytes on those headers.
// 0 when the clusters could not be followed.
std::int64_t matroskaPacketBytes(const AvSource& source, const MatroskaLayout& layout,
                                 std::int64_t fileSize, std::int64_t sampleBytes);

} // namespace Zentiq::MediaProbe
