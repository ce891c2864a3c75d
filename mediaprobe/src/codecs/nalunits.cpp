// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// NAL units of H.264 and HEVC, in Annex B or in a configuration record.

#include "codecs/nalunits.h"

namespace Zentiq::MediaProbe {

Bytes unescaped(const std::uint8_t* data, std::size_t size)
{
    Bytes out;
    out.reserve(size);
    int zeros = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (zeros >= 2 && data[i] == 3) {
            zeros = 0;
            continue;
        }
        zeros = data[i] == 0 ? zeros + 1 : 0;
        out.push_back(data[i]);
    }
    return out;
}

bool startsWithStartCode(const Bytes& record)
{
    return record.size() >= 4 && record[0] == 0 && record[1] == 0 &&
           (record[2] == 1 || (record[2] == 0 && record[3] == 1));
}

CropWindow cropWindow(BitReader& reader)
{
    CropWindow crop;
    if (reader.flag()) {
        crop.x = reader.ue();
        crop.x += reader.ue();
        crop.y = reader.ue();
        crop.y += reader.ue();
    }
    return crop;
}

PictureConfig croppedPicture(std::uint64_t codedWidth, std::uint64_t codedHeight,
                             std::uint64_t cropX, std::uint64_t cropY)
{
    PictureConfig picture;
    if (codedWidth == 0 || codedHeight == 0 || cropX >= codedWidth || cropY >= codedHeight)
        return picture;
    picture.width = std::int64_t(codedWidth - cropX);
    picture.height = std::int64_t(codedHeight - cropY);
    return picture;
}

// The fields H.264's and HEVC's VUI both begin with, up to the chroma
// sample locations: the sample aspect, overscan and video signal type.
void skipVuiPictureFields(BitReader& reader)
{
    if (reader.flag() && reader.bits(8) == 255)
        reader.skip(32); // sample aspect
    if (reader.flag())
        reader.skip(1); // overscan
    if (reader.flag()) {
        reader.skip(4);
        if (reader.flag())
            reader.skip(24); // colour description
    }
    if (reader.flag()) {
        reader.ue(); // chroma sample locations
        reader.ue();
    }
}

Ticks timingTicks(BitReader& reader)
{
    if (!reader.flag())
        return {};
    const std::uint64_t tick = reader.bits(32);
    const std::uint64_t scale = reader.bits(32);
    if (!reader.ok() || tick == 0 || scale == 0)
        return {};
    return {tick, scale};
}

} // namespace Zentiq::MediaProbe
