// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// AVI's movi list walked chunk by chunk, where no index lists its packets.

#include "containers/avi.h"

#include "avsource.h"
#include "bitrates.h"
#include "streamfacts.h"

#include <cstring>
#include <vector>

namespace Zentiq::MediaProbe {

namespace {

// Chunks walked at most: an hour and more of video and sound.
constexpr int MaxChunks = 200000;

std::uint32_t littleEndian32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

struct Movi
{
    std::int64_t start = -1; // where its chunks begin; -1 where there is no movi list
    bool cut = false;        // the file ends before the list does
};

// The movi list, from the file's top-level chunks.
Movi moviOf(const AvSource& source, std::int64_t fileSize)
{
    std::uint8_t header[12] = {};
    if (source.peek(0, header, 12) != 12 || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "AVI ", 4) != 0)
        return {};
    for (std::int64_t at = 12; at + 12 <= fileSize;) {
        if (source.peek(at, header, 12) != 12)
            return {};
        const std::int64_t size = littleEndian32(header + 4);
        if (std::memcmp(header, "LIST", 4) == 0 && std::memcmp(header + 8, "movi", 4) == 0)
            return {at + 12, at + 8 + size > fileSize};
        at += 8 + ((size + 1) & ~std::int64_t(1));
    }
    return {};
}

// The stream a chunk id ("00dc", "01wb") names; -1 for another chunk.
int streamOf(const std::uint8_t* id)
{
    const auto digit = [](std::uint8_t c) { return c >= '0' && c <= '9' ? c - '0' : -1; };
    const int tens = digit(id[0]);
    const int ones = digit(id[1]);
    return tens < 0 || ones < 0 ? -1 : tens * 10 + ones;
}

} // namespace

const AviLayout aviLayout;

void AviLayout::takeFigures(const AvSource& source, const TopLevel&, ProbeContainer& values) const
{
    const Movi movi = moviOf(source, values.fileSize);
    if (movi.start < 0)
        return;
    // In a file cut within its movi list the index FFmpeg holds is only what
    // it met while probing, over the whole stream's declared time.
    std::vector<std::size_t> wanted;
    for (std::size_t i = 0; i < values.streams.size(); ++i) {
        const ProbeStream& stream = values.streams[i];
        if (stream.type == ProbeMediaType::Video && isShownStream(stream) &&
            !bitRateKnown(stream) && (stream.indexBytes == 0 || movi.cut) &&
            frameRateOf(stream) != nullptr)
            wanted.push_back(i);
    }
    if (wanted.empty())
        return;
    std::vector<std::int64_t> bytes(values.streams.size(), 0);
    std::vector<std::int64_t> chunks(values.streams.size(), 0);
    std::uint8_t header[12] = {};
    std::int64_t at = movi.start;
    for (int count = 0; count < MaxChunks && at + 8 <= values.fileSize; ++count) {
        if (source.peek(at, header, 12) < 8)
            break;
        const std::int64_t size = littleEndian32(header + 4);
        // A LIST 'rec ' groups chunks: its chunks are gone into.
        if (std::memcmp(header, "LIST", 4) == 0) {
            at += 12;
            continue;
        }
        // The chunk the file was cut in is not counted.
        if (at + 8 + size > values.fileSize)
            break;
        const int stream = streamOf(header);
        if (stream >= 0 && std::size_t(stream) < bytes.size()) {
            bytes[std::size_t(stream)] += size;
            ++chunks[std::size_t(stream)];
        }
        at += 8 + ((size + 1) & ~std::int64_t(1));
    }
    for (const std::size_t i : wanted) {
        ProbeStream& stream = values.streams[i];
        const ProbeRational* rate = frameRateOf(stream);
        // A chunk a frame, a dropped one's empty.
        if (chunks[i] < 2 || bytes[i] <= 0)
            continue;
        stream.indexBytes = 0;
        stream.layoutBytes = bytes[i];
        stream.layoutMicroseconds = chunks[i] * 1000000 * rate->den / rate->num;
    }
}

} // namespace Zentiq::MediaProbe
