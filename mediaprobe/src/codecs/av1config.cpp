// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// AV1's sequence header read for its frame size and timing.

#include "codecs/bitreader.h"
#include "codecs/codecconfig.h"

#include <cstddef>

namespace Zentiq::MediaProbe {

namespace {

constexpr unsigned SequenceHeader = 1;
// OBUs looked through for the sequence header: it comes first or second in
// every stream (after a temporal delimiter).
constexpr int MaxObus = 16;

// An unsigned LEB128 number of at most eight bytes; false past the end.
bool leb128(const Bytes& bytes, std::size_t& at, std::uint64_t& value)
{
    value = 0;
    for (int i = 0; i < 8; ++i) {
        if (at >= bytes.size())
            return false;
        const std::uint8_t byte = bytes[at++];
        value |= std::uint64_t(byte & 0x7f) << (7 * i);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

// The payload of the first sequence header among OBUs that carry their
// sizes, from at to the end.
Bytes sequenceHeaderIn(const Bytes& bytes, std::size_t at)
{
    const std::size_t end = bytes.size();
    for (int n = 0; n < MaxObus && at < end; ++n) {
        const std::uint8_t header = bytes[at++];
        if ((header & 0x80) != 0)
            return {};
        const unsigned type = (header >> 3) & 0x0f;
        if ((header & 0x04) != 0)
            ++at; // extension
        std::uint64_t size = 0;
        if ((header & 0x02) == 0 || !leb128(bytes, at, size))
            return {};
        if (at > end || size > end - at)
            return {};
        if (type == SequenceHeader)
            return Bytes(bytes.begin() + std::ptrdiff_t(at),
                         bytes.begin() + std::ptrdiff_t(at + size));
        at += std::size_t(size);
    }
    return {};
}

PictureConfig parseSequenceHeader(const Bytes& header)
{
    BitReader reader(header);
    reader.skip(3); // seq_profile
    reader.skip(1); // still_picture
    const bool reduced = reader.flag();
    std::uint64_t rateNum = 0;
    std::uint64_t rateDen = 0;
    if (reduced) {
        reader.skip(5); // seq_level_idx
    } else {
        bool decoderModel = false;
        int bufferDelayBits = 0;
        if (reader.flag()) { // timing_info_present_flag
            const std::uint64_t tick = reader.bits(32);
            const std::uint64_t scale = reader.bits(32);
            if (reader.flag()) { // equal_picture_interval
                // num_ticks_per_picture_minus_1, as uvlc: its value is
                // needed, so read here rather than skipped.
                int zeros = 0;
                while (reader.ok() && !reader.flag() && zeros < 32)
                    ++zeros;
                const std::uint64_t ticks =
                    zeros < 32 ? reader.bits(zeros) + (std::uint64_t(1) << zeros) : 0;
                if (tick > 0 && scale > 0 && ticks > 0) {
                    rateNum = scale;
                    rateDen = tick * ticks;
                }
            }
            decoderModel = reader.flag();
            if (decoderModel) {
                bufferDelayBits = int(reader.bits(5)) + 1;
                reader.skip(32 + 5 + 5);
            }
        }
        const bool initialDelay = reader.flag();
        const int points = int(reader.bits(5)) + 1;
        for (int i = 0; i < points && reader.ok(); ++i) {
            reader.skip(12); // operating_point_idc
            if (reader.bits(5) > 7)
                reader.skip(1); // seq_tier
            if (decoderModel && reader.flag())
                reader.skip(2 * bufferDelayBits + 1);
            if (initialDelay && reader.flag())
                reader.skip(4);
        }
    }
    const int widthBits = int(reader.bits(4)) + 1;
    const int heightBits = int(reader.bits(4)) + 1;
    const std::uint64_t width = reader.bits(widthBits) + 1;
    const std::uint64_t height = reader.bits(heightBits) + 1;
    if (!reader.ok())
        return {};
    PictureConfig picture;
    picture.width = std::int64_t(width);
    picture.height = std::int64_t(height);
    picture.rateNum = std::int64_t(rateNum);
    picture.rateDen = std::int64_t(rateDen);
    return picture;
}

} // namespace

PictureConfig av1Config(const Bytes& record)
{
    if (record.empty())
        return {};
    // An AV1CodecConfigurationRecord: marker and version, three bytes of
    // profile and the like, then the configuration's OBUs.
    const Bytes header = sequenceHeaderIn(record, record[0] == 0x81 ? 4 : 0);
    return header.empty() ? PictureConfig{} : parseSequenceHeader(header);
}

} // namespace Zentiq::MediaProbe
