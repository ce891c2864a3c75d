// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// RealAudio 14.4's length in a RealMedia file whose properties header gives
// no duration: frames of 20 bytes, each 160 samples at 8 kHz.

#include "containers/realmedia.h"

#include "avsource.h"

#include <cstring>

namespace Zentiq::MediaProbe {

namespace {

constexpr std::int64_t FrameBytes = 20;
constexpr std::int64_t FrameSamples = 160;
constexpr std::int64_t SampleRate = 8000;

std::int64_t bigEndian(const std::uint8_t* bytes, int count)
{
    std::int64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

const RealMediaLayout realMediaLayout;

void RealMediaLayout::takeFigures(const AvSource& source, const TopLevel&,
                                  ProbeContainer& values) const
{
    if (values.streams.size() != 1 || values.streams.front().codecName != "ra_144" ||
        values.duration > 0)
        return;
    // The file header, then the properties: their sizes and counts after a
    // version of two bytes.
    std::uint8_t bytes[64] = {};
    if (source.peek(0, bytes, sizeof bytes) != int(sizeof bytes) ||
        std::memcmp(bytes, ".RMF", 4) != 0)
        return;
    const std::int64_t fileHeader = bigEndian(bytes + 4, 4);
    if (fileHeader < 8 || fileHeader + 40 > std::int64_t(sizeof bytes) ||
        std::memcmp(bytes + fileHeader, "PROP", 4) != 0)
        return;
    const std::uint8_t* properties = bytes + fileHeader;
    const std::int64_t averagePacket = bigEndian(properties + 22, 4);
    const std::int64_t packets = bigEndian(properties + 26, 4);
    if (bigEndian(properties + 30, 4) != 0 || packets <= 0 || averagePacket <= 0 ||
        averagePacket % FrameBytes != 0)
        return;
    ProbeStream& stream = values.streams.front();
    stream.duration = packets * (averagePacket / FrameBytes) * FrameSamples;
    stream.timeBase = {1, SampleRate};
    stream.startTime = 0;
    values.duration = stream.duration * 1000000 / SampleRate;
}

} // namespace Zentiq::MediaProbe
