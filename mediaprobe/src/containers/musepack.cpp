// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Musepack SV8's length as its stream header counts it.

#include "containers/musepack.h"

#include "avsource.h"

#include <cstddef>
#include <cstring>

namespace Zentiq::MediaProbe {

namespace {

// Packets the stream header may follow (a replay gain or encoder packet
// written first): far more than any encoder writes.
constexpr int MaxLeadingPackets = 8;

// A number of seven bits a byte, most significant first, each byte but the
// last with its top bit set; false when it runs past the end or 56 bits.
bool sizeField(const std::uint8_t* bytes, std::size_t count, std::size_t& at, std::int64_t& value)
{
    value = 0;
    for (int length = 0; length < 8; ++length) {
        if (at >= count)
            return false;
        const std::uint8_t byte = bytes[at++];
        value = (value << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

struct MusepackLength
{
    std::int64_t samples = 0;
    std::int64_t sampleRate = 0;
};

MusepackLength musepackLength(const AvSource& source)
{
    std::uint8_t bytes[256] = {};
    const int got = source.peek(0, bytes, sizeof bytes);
    if (got < 8 || std::memcmp(bytes, "MPCK", 4) != 0)
        return {};
    const auto count = static_cast<std::size_t>(got);
    std::size_t at = 4;
    for (int packet = 0; packet < MaxLeadingPackets && at + 2 < count; ++packet) {
        const std::size_t start = at;
        const bool streamHeader = bytes[at] == 'S' && bytes[at + 1] == 'H';
        at += 2;
        std::int64_t size = 0;
        if (!sizeField(bytes, count, at, size) || size < std::int64_t(at - start))
            return {};
        if (!streamHeader) {
            at = start + static_cast<std::size_t>(size);
            continue;
        }
        // Its CRC, the stream's version, then the counts.
        at += 5;
        std::int64_t samples = 0;
        std::int64_t silence = 0;
        if (at >= count || !sizeField(bytes, count, at, samples) ||
            !sizeField(bytes, count, at, silence) || at >= count || silence > samples)
            return {};
        static constexpr std::int64_t rates[] = {44100, 48000, 37800, 32000};
        const unsigned rateIndex = bytes[at] >> 5;
        if (rateIndex >= 4)
            return {};
        return {samples - silence, rates[rateIndex]};
    }
    return {};
}

} // namespace

const MusepackLayout musepackLayout;

void MusepackLayout::takeFigures(const AvSource& source, const TopLevel&,
                                 ProbeContainer& values) const
{
    const MusepackLength length = musepackLength(source);
    if (length.samples <= 0 || length.sampleRate <= 0 || values.streams.size() != 1 ||
        length.samples > INT64_MAX / 1000000)
        return;
    ProbeStream& stream = values.streams.front();
    stream.duration = length.samples;
    stream.timeBase = {1, length.sampleRate};
    stream.startTime = 0;
    values.duration = length.samples * 1000000 / length.sampleRate;
}

} // namespace Zentiq::MediaProbe
