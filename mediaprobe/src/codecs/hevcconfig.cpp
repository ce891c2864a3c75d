// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// HEVC's sequence and video parameter sets read for the cropped frame and
// timing.

#include "codecs/nalunits.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Zentiq::MediaProbe {

namespace {

// The first NAL unit of the given type in an hvcC record: 22 bytes of
// header, then arrays of NAL units by type.
Bytes hvcCUnit(const Bytes& record, unsigned wanted)
{
    if (record.size() < 23 || record[0] != 1)
        return {};
    const std::size_t arrays = record[22];
    std::size_t at = 23;
    for (std::size_t a = 0; a < arrays && at + 3 <= record.size(); ++a) {
        const unsigned type = record[at] & 0x3fu;
        const std::size_t count = (std::size_t(record[at + 1]) << 8) | record[at + 2];
        at += 3;
        for (std::size_t n = 0; n < count && at + 2 <= record.size(); ++n) {
            const std::size_t length = (std::size_t(record[at]) << 8) | record[at + 1];
            at += 2;
            if (at + length > record.size())
                return {};
            if (type == wanted && length > 2)
                return unescaped(record.data() + at, length);
            at += length;
        }
    }
    return {};
}

// The first HEVC NAL unit of the given type, in either form of record.
Bytes hevcUnit(const Bytes& record, unsigned wanted)
{
    if (!startsWithStartCode(record))
        return hvcCUnit(record, wanted);
    return annexBUnit(record, [wanted](const std::uint8_t* unit, std::size_t size) {
        return size > 2 && ((unit[0] >> 1) & 0x3fu) == wanted;
    });
}

constexpr unsigned HevcVps = 32;
constexpr unsigned HevcSps = 33;

void skipProfileTierLevel(BitReader& reader, std::uint64_t subLayers)
{
    reader.skip(96); // general profile, tier, flags, level
    bool profilePresent[8] = {};
    bool levelPresent[8] = {};
    for (std::uint64_t i = 0; i < subLayers; ++i) {
        profilePresent[i] = reader.flag();
        levelPresent[i] = reader.flag();
    }
    if (subLayers > 0) {
        for (std::uint64_t i = subLayers; i < 8; ++i)
            reader.skip(2);
    }
    for (std::uint64_t i = 0; i < subLayers; ++i) {
        if (profilePresent[i])
            reader.skip(88);
        if (levelPresent[i])
            reader.skip(8);
    }
}

// HEVC's decoded-picture-buffer sizes: for every sub-layer, or for the
// highest alone.
void skipSubLayerOrdering(BitReader& reader, std::uint64_t subLayers)
{
    const bool orderingForEach = reader.flag();
    for (std::uint64_t i = orderingForEach ? 0 : subLayers; i <= subLayers; ++i) {
        reader.ue(); // max_dec_pic_buffering_minus1
        reader.ue(); // max_num_reorder_pics
        reader.ue(); // max_latency_increase_plus1
    }
}

void skipHevcScalingLists(BitReader& reader)
{
    for (int size = 0; size < 4; ++size) {
        for (int matrix = 0; matrix < 6; matrix += size == 3 ? 3 : 1) {
            if (!reader.flag()) {
                reader.ue(); // scaling_list_pred_matrix_id_delta
                continue;
            }
            const int coefficients = std::min(64, 1 << (4 + (size << 1)));
            if (size > 1)
                reader.se(); // scaling_list_dc_coef_minus8
            for (int i = 0; i < coefficients && reader.ok(); ++i)
                reader.se();
        }
    }
}

// Skips the SPS's short-term reference picture sets. Each set predicted
// from the one before it has a flag or two for each of that set's pictures
// and itself, so the counts are kept. False when the sets are broken.
bool skipShortTermRefSets(BitReader& reader, std::uint64_t sets)
{
    // Sixteen pictures before and after is what any level allows.
    constexpr std::uint64_t MaxPictures = 32;
    std::vector<std::uint64_t> pictures;
    pictures.reserve(sets);
    for (std::uint64_t set = 0; set < sets; ++set) {
        std::uint64_t count = 0;
        if (set != 0 && reader.flag()) {
            reader.skip(1); // delta_rps_sign
            reader.ue();    // abs_delta_rps_minus1
            for (std::uint64_t j = 0; j <= pictures.back(); ++j) {
                const bool used = reader.flag();
                if (used || reader.flag()) // use_delta_flag, 1 when absent
                    ++count;
            }
        } else {
            const std::uint64_t before = reader.ue();
            const std::uint64_t after = reader.ue();
            if (before > MaxPictures || after > MaxPictures)
                return false;
            for (std::uint64_t j = 0; j < before + after; ++j) {
                reader.ue(); // delta_poc_minus1
                reader.skip(1);
            }
            count = before + after;
        }
        if (!reader.ok() || count > MaxPictures)
            return false;
        pictures.push_back(count);
    }
    return true;
}

// What follows the conformance window of an HEVC SPS, up to the timing in
// its VUI: the rate it gives, or {0, 0}.
std::pair<std::int64_t, std::int64_t> hevcSpsRate(BitReader& reader, std::uint64_t subLayers)
{
    constexpr std::pair<std::int64_t, std::int64_t> none{0, 0};
    reader.ue(); // bit_depth_luma_minus8
    reader.ue(); // bit_depth_chroma_minus8
    const std::uint64_t pocBits = reader.ue() + 4;
    if (pocBits > 16)
        return none;
    skipSubLayerOrdering(reader, subLayers);
    for (int i = 0; i < 6; ++i)
        reader.ue(); // coding and transform block sizes, hierarchy depths
    if (reader.flag() && reader.flag())
        skipHevcScalingLists(reader);
    reader.skip(2); // amp, sample adaptive offset
    if (reader.flag()) {
        reader.skip(8); // PCM sample bit depths
        reader.ue();
        reader.ue();
        reader.skip(1);
    }
    const std::uint64_t sets = reader.ue();
    if (!reader.ok() || sets > 64 || !skipShortTermRefSets(reader, sets))
        return none;
    if (reader.flag()) {
        const std::uint64_t longTerm = reader.ue();
        if (longTerm > 32)
            return none;
        for (std::uint64_t i = 0; i < longTerm; ++i)
            reader.skip(int(pocBits) + 1);
    }
    reader.skip(2); // temporal MVP, strong intra smoothing
    if (!reader.flag())
        return none; // no VUI
    skipVuiPictureFields(reader);
    reader.skip(3); // neutral chroma, field sequence, frame field info
    if (reader.flag()) {
        for (int i = 0; i < 4; ++i)
            reader.ue(); // default display window
    }
    // A tick is a picture's time. A field coded as a picture of its own
    // counts as one, as FFmpeg and other readers count it.
    const Ticks ticks = timingTicks(reader);
    return {std::int64_t(ticks.scale), std::int64_t(ticks.tick)};
}

PictureConfig parseHevcSps(const Bytes& sps)
{
    BitReader reader(sps);
    reader.skip(16); // NAL header
    reader.skip(4);  // sps_video_parameter_set_id
    const std::uint64_t subLayers = reader.bits(3);
    reader.skip(1);
    if (subLayers > 6)
        return {};
    skipProfileTierLevel(reader, subLayers);
    reader.ue(); // sps_seq_parameter_set_id
    const std::uint64_t chromaFormat = reader.ue();
    bool separatePlanes = false;
    if (chromaFormat == 3)
        separatePlanes = reader.flag();
    const std::uint64_t width = reader.ue();
    const std::uint64_t height = reader.ue();
    const CropWindow crop = cropWindow(reader);
    if (!reader.ok() || chromaFormat > 3)
        return {};
    std::uint64_t unitX = 1;
    std::uint64_t unitY = 1;
    if (!separatePlanes) {
        unitX = chromaFormat == 1 || chromaFormat == 2 ? 2 : 1;
        unitY = chromaFormat == 1 ? 2 : 1;
    }
    PictureConfig picture = croppedPicture(width, height, crop.x * unitX, crop.y * unitY);
    if (picture.width > 0)
        std::tie(picture.rateNum, picture.rateDen) = hevcSpsRate(reader, subLayers);
    return picture;
}

// The rate a video parameter set's timing gives; {0, 0} when it has none.
std::pair<std::int64_t, std::int64_t> parseHevcVpsRate(const Bytes& vps)
{
    BitReader reader(vps);
    reader.skip(16);            // NAL header
    reader.skip(4 + 1 + 1 + 6); // id, base layer flags, max layers
    const std::uint64_t subLayers = reader.bits(3);
    reader.skip(1 + 16); // temporal id nesting, reserved 0xffff
    if (subLayers > 6)
        return {0, 0};
    skipProfileTierLevel(reader, subLayers);
    skipSubLayerOrdering(reader, subLayers);
    const std::uint64_t maxLayerId = reader.bits(6);
    const std::uint64_t layerSets = reader.ue();
    // 1024 layer sets of 64 flags each is the syntax's limit.
    if (!reader.ok() || layerSets > 1023)
        return {0, 0};
    for (std::uint64_t i = 0; i < layerSets; ++i)
        reader.skip(int(maxLayerId) + 1);
    // A tick is a picture's time, as in the SPS's timing.
    const Ticks ticks = timingTicks(reader);
    return {std::int64_t(ticks.scale), std::int64_t(ticks.tick)};
}

} // namespace

PictureConfig hevcConfig(const Bytes& record)
{
    const Bytes sps = hevcUnit(record, HevcSps);
    PictureConfig picture = sps.size() > 4 ? parseHevcSps(sps) : PictureConfig{};
    // The sequence's own timing first, as the decoder takes it; the video
    // parameter set's where the sequence has none.
    const Bytes vps = picture.rateNum > 0 ? Bytes() : hevcUnit(record, HevcVps);
    if (vps.size() > 4)
        std::tie(picture.rateNum, picture.rateDen) = parseHevcVpsRate(vps);
    return picture;
}

} // namespace Zentiq::MediaProbe
