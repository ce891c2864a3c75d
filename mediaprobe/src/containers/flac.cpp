// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// FLAC's length where the demuxer gives none: a writer that could not go
// back to fill in the count of samples leaves its last frame's number.

#include "containers/flac.h"

#include "avsource.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zentiq::MediaProbe {

namespace {

// The file's end looked through for the last frame's header: more than a
// frame of any encoder's settings.
constexpr int TailBytes = 64 * 1024;

struct StreamInfo
{
    std::int64_t maxBlock = 0;
    std::int64_t sampleRate = 0;
    std::int64_t channels = 0;
    std::int64_t samples = 0;
};

bool streamInfo(const AvSource& source, StreamInfo& info)
{
    std::uint8_t bytes[42] = {};
    // The signature, then the first metadata block, which is the stream
    // information (type 0) of 34 bytes.
    if (source.peek(0, bytes, sizeof bytes) != int(sizeof bytes) ||
        std::memcmp(bytes, "fLaC", 4) != 0 || (bytes[4] & 0x7f) != 0)
        return false;
    const std::uint8_t* at = bytes + 8;
    info.maxBlock = at[2] << 8 | at[3];
    info.sampleRate = std::int64_t(at[10]) << 12 | at[11] << 4 | at[12] >> 4;
    info.channels = ((at[12] >> 1) & 0x07) + 1;
    info.samples = std::int64_t(at[13] & 0x0f) << 32 | std::int64_t(at[14]) << 24 |
                   std::int64_t(at[15]) << 16 | std::int64_t(at[16]) << 8 | at[17];
    return info.sampleRate > 0 && info.maxBlock > 0;
}

std::uint8_t crc8(const std::uint8_t* bytes, std::size_t count)
{
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = std::uint8_t((crc & 0x80) != 0 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

// The samples up to the end of the frame whose header begins at at, or 0
// when none begins there.
std::int64_t samplesThrough(const std::uint8_t* bytes, std::size_t left, const StreamInfo& info)
{
    if (left < 6 || bytes[0] != 0xff || (bytes[1] & 0xfe) != 0xf8 || (bytes[3] & 0x01) != 0)
        return 0;
    const bool variable = (bytes[1] & 0x01) != 0;
    const int blockCode = bytes[2] >> 4;
    const int rateCode = bytes[2] & 0x0f;
    const int channelCode = bytes[3] >> 4;
    if (blockCode == 0 || rateCode == 15 || channelCode > 10 ||
        (channelCode < 8 ? channelCode + 1 : 2) != info.channels)
        return 0;
    // The frame's (or, with variable blocks, its first sample's) number,
    // coded as UTF-8 is, of up to seven bytes.
    std::size_t at = 4;
    int extra = 0;
    std::uint8_t lead = bytes[at];
    std::int64_t number = 0;
    if (lead < 0x80) {
        number = lead;
    } else {
        for (std::uint8_t mask = 0x40; (lead & mask) != 0 && extra < 6; mask >>= 1)
            ++extra;
        if (extra == 0 || extra > 6)
            return 0;
        number = lead & (0x3f >> extra);
    }
    ++at;
    for (int i = 0; i < extra; ++i, ++at) {
        if (at >= left || (bytes[at] & 0xc0) != 0x80)
            return 0;
        number = number << 6 | (bytes[at] & 0x3f);
    }
    std::int64_t block = 0;
    if (blockCode == 1)
        block = 192;
    else if (blockCode <= 5)
        block = 576 << (blockCode - 2);
    else if (blockCode >= 8)
        block = 256 << (blockCode - 8);
    const int blockBytes = blockCode == 6 ? 1 : blockCode == 7 ? 2 : 0;
    const int rateBytes = rateCode == 12 ? 1 : rateCode >= 13 ? 2 : 0;
    if (at + std::size_t(blockBytes + rateBytes) >= left)
        return 0;
    if (blockBytes == 1)
        block = bytes[at] + 1;
    else if (blockBytes == 2)
        block = (bytes[at] << 8 | bytes[at + 1]) + 1;
    at += std::size_t(blockBytes + rateBytes);
    if (crc8(bytes, at) != bytes[at])
        return 0;
    return variable ? number + block : number * info.maxBlock + block;
}

} // namespace

const FlacLayout flacLayout;

void FlacLayout::takeFigures(const AvSource& source, const TopLevel&, ProbeContainer& values) const
{
    StreamInfo info;
    if (values.streams.size() != 1 || values.duration > 0 || !streamInfo(source, info) ||
        info.samples > 0 || values.fileSize <= 42)
        return;
    const std::int64_t from = std::max<std::int64_t>(42, values.fileSize - TailBytes);
    std::vector<std::uint8_t> tail(std::size_t(values.fileSize - from));
    if (source.peek(from, tail.data(), int(tail.size())) != int(tail.size()))
        return;
    for (std::size_t at = tail.size() - 1; at-- > 0;) {
        const std::int64_t samples = samplesThrough(tail.data() + at, tail.size() - at, info);
        if (samples <= 0 || samples > INT64_MAX / 1000000)
            continue;
        ProbeStream& stream = values.streams.front();
        stream.duration = samples;
        stream.timeBase = {1, info.sampleRate};
        stream.startTime = 0;
        values.duration = samples * 1000000 / info.sampleRate;
        return;
    }
}

} // namespace Zentiq::MediaProbe
