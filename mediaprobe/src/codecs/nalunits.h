// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "codecs/bitreader.h"
#include "codecs/codecconfig.h"

namespace Zentiq::MediaProbe {

// What H.264 and HEVC have in common: NAL units, in Annex B or in a
// configuration record, and the parts of their sequence parameter sets that
// are written alike.

// The payload of a NAL unit with its emulation-prevention bytes removed.
Bytes unescaped(const std::uint8_t* data, std::size_t size);

bool startsWithStartCode(const Bytes& record);

// The first NAL unit of Annex B bytes that isType() accepts, unescaped.
template <typename Accept>
Bytes annexBUnit(const Bytes& record, Accept isType)
{
    std::size_t i = 0;
    while (i + 3 <= record.size()) {
        if (record[i] != 0 || record[i + 1] != 0 || record[i + 2] != 1) {
            ++i;
            continue;
        }
        const std::size_t begin = i + 3;
        std::size_t end = begin;
        while (end + 3 <= record.size() &&
               !(record[end] == 0 && record[end + 1] == 0 && record[end + 2] <= 1))
            ++end;
        if (end + 3 > record.size())
            end = record.size();
        if (begin < end && isType(record.data() + begin, end - begin))
            return unescaped(record.data() + begin, end - begin);
        i = end;
    }
    return {};
}

// The cropping of a sequence's coded picture after its present flag (H.264's
// frame cropping, HEVC's conformance window): left and right, and top and
// bottom, added up, in the codec's units; zero when there is none.
struct CropWindow
{
    std::uint64_t x = 0;
    std::uint64_t y = 0;
};

CropWindow cropWindow(BitReader& reader);

// What the decoder shows of a sequence coded in blocks: the coded size less
// the cropping, which counts in chroma samples.
PictureConfig croppedPicture(std::uint64_t codedWidth, std::uint64_t codedHeight,
                             std::uint64_t cropX, std::uint64_t cropY);

// The fields H.264's and HEVC's VUI both begin with, up to the chroma
// sample locations: the sample aspect, overscan and video signal type.
void skipVuiPictureFields(BitReader& reader);

// A timing's units per tick and ticks a second, after its present flag;
// both 0 when it is absent, broken or says nothing.
struct Ticks
{
    std::uint64_t tick = 0;
    std::uint64_t scale = 0;
};

Ticks timingTicks(BitReader& reader);

} // namespace Zentiq::MediaProbe
