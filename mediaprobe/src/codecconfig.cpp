// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "codecconfig.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>

namespace Zentiq::MediaProbe {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads bits most significant first. Reading past the end sets failed and
// gives zeros, so a parser checks once at the end rather than at every field.
class BitReader
{
public:
    explicit BitReader(const Bytes& bytes) : bytes(bytes) {}

    std::uint64_t bits(int count)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (position >= bytes.size() * 8) {
                failed = true;
                return 0;
            }
            const std::uint8_t byte = bytes[position / 8];
            value = (value << 1) | ((byte >> (7 - position % 8)) & 1u);
            ++position;
        }
        return value;
    }

    bool flag() { return bits(1) != 0; }
    void skip(int count) { bits(count); }

    // Exp-Golomb, unsigned. Values beyond 32 bits are no field of these
    // syntaxes: they mark the record as broken.
    std::uint64_t ue()
    {
        int zeros = 0;
        while (!failed && !flag()) {
            if (++zeros > 31) {
                failed = true;
                return 0;
            }
        }
        return (std::uint64_t(1) << zeros) - 1 + bits(zeros);
    }

    std::int64_t se()
    {
        const std::uint64_t code = ue();
        return (code & 1u) != 0 ? std::int64_t((code + 1) / 2) : -std::int64_t(code / 2);
    }

    bool ok() const { return !failed; }

private:
    const Bytes& bytes;
    std::size_t position = 0;
    bool failed = false;
};

// The payload of a NAL unit with its emulation-prevention bytes removed.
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

// What the decoder shows of a sequence coded in blocks: the coded size less
// the cropping, which counts in chroma samples.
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

// A timing's units per tick and ticks a second, after its present flag;
// both 0 when it is absent, broken or says nothing.
struct Ticks
{
    std::uint64_t tick = 0;
    std::uint64_t scale = 0;
};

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
    std::uint64_t cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;
    if (reader.flag()) {
        cropLeft = reader.ue();
        cropRight = reader.ue();
        cropTop = reader.ue();
        cropBottom = reader.ue();
    }
    if (!reader.ok() || chromaFormat > 3)
        return {};
    const std::uint64_t fieldFactor = framesOnly ? 1 : 2;
    std::uint64_t unitX = 1;
    std::uint64_t unitY = fieldFactor;
    if (chromaFormat != 0 && !separatePlanes) {
        unitX = chromaFormat == 3 ? 1 : 2;
        unitY = (chromaFormat == 1 ? 2 : 1) * fieldFactor;
    }
    PictureConfig picture =
        croppedPicture(widthInBlocks * 16, heightInUnits * 16 * fieldFactor,
                       (cropLeft + cropRight) * unitX, (cropTop + cropBottom) * unitY);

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
    std::uint64_t cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;
    if (reader.flag()) {
        cropLeft = reader.ue();
        cropRight = reader.ue();
        cropTop = reader.ue();
        cropBottom = reader.ue();
    }
    if (!reader.ok() || chromaFormat > 3)
        return {};
    std::uint64_t unitX = 1;
    std::uint64_t unitY = 1;
    if (!separatePlanes) {
        unitX = chromaFormat == 1 || chromaFormat == 2 ? 2 : 1;
        unitY = chromaFormat == 1 ? 2 : 1;
    }
    PictureConfig picture = croppedPicture(width, height, (cropLeft + cropRight) * unitX,
                                           (cropTop + cropBottom) * unitY);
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

std::uint64_t audioObjectType(BitReader& reader)
{
    const std::uint64_t type = reader.bits(5);
    return type == 31 ? 32 + reader.bits(6) : type;
}

std::int64_t samplingFrequency(BitReader& reader)
{
    static constexpr std::int64_t rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                             22050, 16000, 12000, 11025, 8000,  7350};
    const std::uint64_t index = reader.bits(4);
    if (index == 15)
        return std::int64_t(reader.bits(24));
    return index < std::size(rates) ? rates[index] : 0;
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

SoundConfig aacConfig(const Bytes& record)
{
    BitReader reader(record);
    std::uint64_t type = audioObjectType(reader);
    std::int64_t rate = samplingFrequency(reader);
    const std::uint64_t channelConfig = reader.bits(4);
    // Explicit SBR or parametric stereo: the decoder runs at the extension's rate.
    const bool parametricStereo = type == 29;
    if (type == 5 || type == 29) {
        rate = samplingFrequency(reader);
        type = audioObjectType(reader);
    }
    if (!reader.ok() || type == 0)
        return {};
    // 0 means a program config element, which this leaves to the container.
    static constexpr std::int64_t channelCounts[] = {0, 1, 2, 3, 4, 5, 6, 8, 0, 0, 0, 7, 8, 24, 8};
    SoundConfig sound;
    sound.sampleRate = rate;
    sound.channels = channelConfig < std::size(channelCounts) ? channelCounts[channelConfig] : 0;
    if (parametricStereo && sound.channels == 1)
        sound.channels = 2;
    return sound;
}

void addMpeg2Packet(const std::uint8_t* data, std::size_t size, Mpeg2Timing& timing)
{
    // frame_rate_code 1 to 8.
    static const std::int64_t rates[][2] = {{24000, 1001}, {24, 1}, {25, 1},       {30000, 1001},
                                            {30, 1},       {50, 1}, {60000, 1001}, {60, 1}};
    std::int64_t codeNum = 0;
    std::int64_t codeDen = 0;
    for (std::size_t i = 0; i + 3 < size; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        const std::uint8_t code = data[i + 3];
        const std::uint8_t* body = data + i + 4;
        const std::size_t left = size - i - 4;
        if (code == 0xB3 && left >= 4) {
            const int rateCode = body[3] & 0x0f;
            if (rateCode >= 1 && rateCode <= 8) {
                codeNum = rates[rateCode - 1][0];
                codeDen = rates[rateCode - 1][1];
                timing.rateNum = codeNum;
                timing.rateDen = codeDen;
            }
        } else if (code == 0xB5 && left >= 6 && (body[0] >> 4) == 1) {
            // Sequence extension: the rate's extension factors the header's.
            timing.progressiveSequence = (body[1] & 0x08) != 0;
            if (codeNum > 0) {
                timing.rateNum = codeNum * (((body[5] >> 5) & 0x03) + 1);
                timing.rateDen = codeDen * ((body[5] & 0x1f) + 1);
            }
        } else if (code == 0xB5 && left >= 5 && (body[0] >> 4) == 8) {
            // Picture coding extension of a frame picture (structure 3).
            if ((body[2] & 0x03) != 3)
                continue;
            ++timing.framePictures;
            if ((body[3] & 0x02) != 0)
                ++timing.repeatedFirstFields;
            if ((body[4] & 0x80) != 0)
                ++timing.progressiveFrames;
        }
    }
}

} // namespace Zentiq::MediaProbe
