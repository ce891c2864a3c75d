// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// H.264's sequence parameter set read for its cropped frame and timing.

#include "codecs/nalunits.h"

namespace Zentiq::MediaProbe {

namespace {

// The SPS of an avcC record: after six bytes of header, a count of parameter
// sets and each with a 16-bit length.
Bytes avcCSps(const Bytes& record)
{
    if (record.size() < 8 || record[0] != 1)
        return {};
    const std::size_t count = record[5] & 0x1fu;
    std::size_t at = 6;
    for (std::size_t n = 0; n < count && at + 2 <= record.size(); ++n) {
        const std::size_t length = (std::size_t(record[at]) << 8) | record[at + 1];
        at += 2;
        if (length == 0 || at + length > record.size())
            return {};
        if ((record[at] & 0x1fu) == 7)
            return unescaped(record.data() + at, length);
        at += length;
    }
    return {};
}

void skipScalingList(BitReader& reader, int size)
{
    int last = 8;
    int next = 8;
    for (int j = 0; j < size; ++j) {
        if (next != 0)
            next = int((last + reader.se() + 256) % 256);
        last = next == 0 ? last : next;
    }
}

bool hasChromaFormat(std::uint64_t profile)
{
    switch (profile) {
    case 100:
    case 110:
    case 122:
    case 244:
    case 44:
    case 83:
    case 86:
    case 118:
    case 128:
    case 138:
    case 139:
    case 134:
    case 135:
        return true;
    default:
        return false;
    }
}

PictureConfig parseH264Sps(const Bytes& sps)
{
    BitReader reader(sps);
    reader.skip(8); // NAL header
    const std::uint64_t profile = reader.bits(8);
    reader.skip(16); // constraint flags, level
    reader.ue();     // seq_parameter_set_id
    std::uint64_t chromaFormat = 1;
    bool separatePlanes = false;
    if (hasChromaFormat(profile)) {
        chromaFormat = reader.ue();
        if (chromaFormat == 3)
            separatePlanes = reader.flag();
        reader.ue(); // bit depths
        reader.ue();
        reader.skip(1);
        if (reader.flag()) {
            for (int i = 0; i < (chromaFormat != 3 ? 8 : 12) && reader.ok(); ++i) {
                if (reader.flag())
                    skipScalingList(reader, i < 6 ? 16 : 64);
            }
        }
    }
    reader.ue(); // log2_max_frame_num_minus4
    const std::uint64_t pocType = reader.ue();
    if (pocType == 0) {
        reader.ue();
    } else if (pocType == 1) {
        reader.skip(1);
        reader.se();
        reader.se();
        const std::uint64_t cycle = reader.ue();
        for (std::uint64_t i = 0; i < cycle && reader.ok(); ++i)
            reader.se();
    }
    reader.ue(); // max_num_ref_frames
    reader.skip(1);
    const std::uint64_t widthInBlocks = reader.ue() + 1;
    const std::uint64_t heightInUnits = reader.ue() + 1;
    const bool framesOnly = reader.flag();
    if (!framesOnly)
        reader.skip(1);
    reader.skip(1); // direct_8x8_inference_flag
    const CropWindow crop = cropWindow(reader);
    if (!reader.ok() || chromaFormat > 3)
        return {};
    const std::uint64_t fieldFactor = framesOnly ? 1 : 2;
    std::uint64_t unitX = 1;
    std::uint64_t unitY = fieldFactor;
    if (chromaFormat != 0 && !separatePlanes) {
        unitX = chromaFormat == 3 ? 1 : 2;
        unitY = (chromaFormat == 1 ? 2 : 1) * fieldFactor;
    }
    PictureConfig picture = croppedPicture(widthInBlocks * 16, heightInUnits * 16 * fieldFactor,
                                           crop.x * unitX, crop.y * unitY);

    // The sequence's timing, in the VUI after the frame geometry.
    if (picture.width > 0 && reader.flag()) {
        skipVuiPictureFields(reader);
        // A tick counts fields: two of them make a frame. Encoders set the
        // timing to the rate they were given even when they leave the
        // fixed-rate flag off, as x264 does.
        if (const Ticks ticks = timingTicks(reader); ticks.tick > 0) {
            picture.rateNum = std::int64_t(ticks.scale);
            picture.rateDen = std::int64_t(ticks.tick) * 2;
        }
    }
    return picture;
}

} // namespace

PictureConfig h264Config(const Bytes& record)
{
    const Bytes sps = startsWithStartCode(record)
                          ? annexBUnit(record, [](const std::uint8_t* unit,
                                                  std::size_t) { return (unit[0] & 0x1fu) == 7; })
                          : avcCSps(record);
    return sps.size() > 4 ? parseH264Sps(sps) : PictureConfig{};
}

} // namespace Zentiq::MediaProbe
