// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// IVF's frames' bytes apart from their headers.

#include "containers/ivf.h"

#include "avsource.h"

#include <cstring>

namespace Zentiq::MediaProbe {

namespace {

constexpr int FileHeaderSize = 32;
constexpr int FrameHeaderSize = 12;

// The bytes of the frames from the first one (from, where the demuxer places
// it) to the end, less the 12-byte header each has: the file header counts
// the frames. 0 when it counts none (a writer that could not go back to fill
// the count in) or more than the file holds.
std::int64_t ivfPacketBytes(const AvSource& source, std::int64_t from, std::int64_t fileSize)
{
    std::uint8_t header[FileHeaderSize] = {};
    if (source.peek(0, header, FileHeaderSize) != FileHeaderSize ||
        std::memcmp(header, "DKIF", 4) != 0)
        return 0;
    const std::int64_t headerLength = header[6] | header[7] << 8;
    const std::int64_t frames = std::int64_t(header[24]) | std::int64_t(header[25]) << 8 |
                                std::int64_t(header[26]) << 16 | std::int64_t(header[27]) << 24;
    // The packets begin with the first frame, whose header the demuxer
    // counts as the packet's place.
    if (frames <= 0 || headerLength < FileHeaderSize || from != headerLength ||
        frames > (fileSize - headerLength) / FrameHeaderSize)
        return 0;
    const std::int64_t bytes = fileSize - headerLength - frames * FrameHeaderSize;
    return bytes > 0 ? bytes : 0;
}

} // namespace

const IvfLayout ivfLayout;

void IvfLayout::takeFigures(const AvSource& source, const TopLevel&, ProbeContainer& values) const
{
    values.packetBytes = ivfPacketBytes(source, values.headerSize, values.fileSize);
}

} // namespace Zentiq::MediaProbe
