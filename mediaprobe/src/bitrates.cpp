// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The bitrate a stream is shown with: the one it declares, its samples', or
// one the file's own bytes give (docs/bitrates.md).

#include "bitrates.h"

#include "formattraits.h"
#include "names/tagkeys.h"
#include "streamfacts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Zentiq::MediaProbe {

namespace {

// No stream spends more than this many bits on one sample of one channel or
// on one pixel: twice the widest uncompressed forms (64-bit float samples,
// 16-bit RGBA pixels), which leaves room for lossless coding of noise.
constexpr double MaxBitsPerUnit = 128;
// The most a stream is believed to carry when its own size and rate do not
// bound it. Headers keep byte rates in 32 bits, whose all-ones "unknown"
// reads as 34359738360 bps; uncompressed video faster than this always
// declares the frame size and rate that bound it instead.
constexpr std::int64_t MaxUnboundedBitRate = 4'294'967'295;

// FFmpeg opens no decoder for more channels than this ("Too many channels"):
// a header claiming more is one FFmpeg itself refuses, and no rate worked out
// from it, or stated beside it, is believed.
constexpr std::int64_t MaxDecodableChannels = 512;

// The most bits a second this stream can carry, from what it says of itself.
double bitRateBound(const ProbeStream& stream)
{
    if (stream.type == ProbeMediaType::Audio && channelsKnown(stream) && sampleRateKnown(stream))
        return double(stream.channels) * double(stream.sampleRate) * MaxBitsPerUnit;
    if (stream.type == ProbeMediaType::Video && frameSizeKnown(stream)) {
        if (const ProbeRational* rate = frameRateOf(stream)) {
            return double(stream.width) * double(stream.height) * MaxBitsPerUnit *
                   (double(rate->num) / double(rate->den));
        }
    }
    return double(MaxUnboundedBitRate);
}

std::int64_t declaredBitRate(const ProbeStream& stream)
{
    if (stream.bitRate > 0)
        return stream.bitRate;
    if (const std::string* tag = tagOf(stream.tags, TagKey::BitRate))
        return parsePositive(*tag);
    // The statistics a muxer wrote at the end: the track's bytes over its time.
    if (const std::string* tag = tagOf(stream.tags, TagKey::ByteCount)) {
        const std::int64_t bytes = parsePositive(*tag);
        const std::int64_t duration = taggedDuration(stream);
        if (bytes > 0 && duration > 0 && bytes <= INT64_MAX / 8000000)
            return bytes * 8000000 / duration;
    }
    return 0;
}

// IMA and Microsoft ADPCM in WAVE are coded in blocks of a fixed size, each
// of the samples the format header's extension counts (wSamplesPerBlock):
// their rate is that product, where writers' byte rates are often a guess.
std::int64_t blockBitRate(const ProbeStream& stream)
{
    if (stream.type != ProbeMediaType::Audio ||
        !isOneOf(stream.codecName, {"adpcm_ima_wav", "adpcm_ms"}) || stream.blockAlign <= 0 ||
        stream.blockAlign > 65535 || stream.codecConfig.size() < 2 || !sampleRateKnown(stream))
        return 0;
    const std::int64_t samples = stream.codecConfig[0] | stream.codecConfig[1] << 8;
    if (samples <= 0)
        return 0;
    return std::llround(double(stream.blockAlign) * 8 * double(stream.sampleRate) /
                        double(samples));
}

} // namespace

// Bits per second; 0 when not known. Nothing is made up: a stream that says
// nothing, or something it cannot carry, has no bitrate.
std::int64_t streamBitRate(const ProbeStream& stream)
{
    if (stream.type == ProbeMediaType::Audio && stream.channels > MaxDecodableChannels)
        return 0;
    // PCM is nothing but samples of a fixed size, so its rate is a product
    // that a header can only get wrong. (Other fixed-size codecs add block
    // headers the product leaves out.) The bounds keep it far inside 64 bits.
    if (stream.type == ProbeMediaType::Audio && startsWith(stream.codecName, "pcm_") &&
        stream.bitsPerSample > 0 && stream.bitsPerSample <= MaxBitsPerUnit &&
        channelsKnown(stream) && sampleRateKnown(stream))
        return stream.bitsPerSample * stream.channels * stream.sampleRate;
    if (const std::int64_t blocks = blockBitRate(stream); blocks > 0)
        return double(blocks) <= bitRateBound(stream) ? blocks : 0;
    const std::int64_t declared = declaredBitRate(stream);
    return declared > 0 && double(declared) <= bitRateBound(stream) ? declared : 0;
}

bool bitRateKnown(const ProbeStream& stream)
{
    return streamBitRate(stream) > 0;
}

namespace {

// When one stream of the file declares no bitrate, it has what the file's
// packets carry beyond the others': the bytes after the header over the
// file's duration, less the rates the other streams declare. With two or more
// streams unknown the remainder cannot be shared out.
std::int64_t remainingBitRate(const ProbeStream& stream, const std::vector<ProbeStream>& streams,
                              const ProbeContainer& container)
{
    // Only containers whose overhead per packet is a few bytes: a transport
    // or program stream pads every frame's last packet, and the padding
    // outweighs a low-rate stream.
    const FormatTraits& traits = traitsOf(container.formatName);
    if (!traits.has(RateFromFileRest))
        return 0;
    if (container.fileSize <= 0 || container.headerSize < 0 ||
        container.headerSize >= container.fileSize)
        return 0;
    // A file of one stream, whose demuxer gives no duration of its own
    // without analysing the packets, lasts as long as that stream.
    const bool alone = std::none_of(streams.begin(), streams.end(), [&](const ProbeStream& other) {
        return &other != &stream && isShownStream(other);
    });
    const std::int64_t duration = container.duration > 0 ? container.duration
                                  : alone                ? streamDuration(stream, container)
                                                         : NoValue;
    if (duration == NoValue || duration <= 0)
        return 0;
    double others = 0;
    for (const ProbeStream& other : streams) {
        if (&other == &stream || !isShownStream(other))
            continue;
        const std::int64_t rate = streamBitRate(other);
        // Ogg's Vorbis rate is the encoder's nominal setting, not what the
        // stream spends: no measure to take from the file's.
        if (rate <= 0 || (traits.has(NominalVorbisRate) && other.codecName == "vorbis"))
            return 0;
        others += double(rate);
    }
    const std::int64_t bytes =
        container.packetBytes > 0
            ? container.packetBytes
            : container.fileSize - container.headerSize - container.trailerSize;
    const double total = double(bytes) * 8e6 / double(duration);
    const double rate = total - others;
    // A remainder that small is within the other rates' rounding and the
    // container's own overhead, which is no measure of this stream.
    if (rate < total * 0.02 || rate > bitRateBound(stream))
        return 0;
    return std::int64_t(std::llround(rate));
}

// A stream of a transport stream: its share of the bytes of the sampled
// stretches, of the file's bytes after its header, over its own duration.
// Neither the file's duration nor the other streams' rates enter it, so one
// program of several has its own rate. A stream that lasts less than the
// file is not spread over it: it has its bytes in the stretches over the
// time their own timestamps span there.
std::int64_t ownShareBitRate(const ProbeStream& stream, const ProbeContainer& container)
{
    if (!traitsOf(container.formatName).has(RateFromOwnShare) || container.sampleSpan <= 0 ||
        stream.sampledBytes <= 0 || container.fileSize <= 0 || container.headerSize < 0 ||
        container.headerSize >= container.fileSize)
        return 0;
    const std::int64_t duration = streamDuration(stream, container);
    if (duration == NoValue || duration <= 0)
        return 0;
    // A sound's share of a few seconds beside a picture's is a few packets,
    // and their number in a stretch is as much the muxer's interleaving as
    // the sound's rate (−9 % on one Matroska file): it is taken only from
    // the whole file.
    if (stream.type == ProbeMediaType::Audio && !container.sampledWhole)
        return 0;
    // Padded to a constant rate: the sample is a few seconds of a stream
    // whose cost follows the pictures' content, held to the multiplex's
    // rate, and says little of the whole.
    if (container.samplePadding > container.sampleSpan / 200)
        return 0;
    double rate = 0;
    if (container.duration > 0 &&
        std::llabs(duration - container.duration) <= container.duration / 50) {
        const double bytes = container.sampledWhole
                                 ? double(stream.sampledBytes)
                                 : double(container.fileSize - container.headerSize) *
                                       double(stream.sampledBytes) / double(container.sampleSpan);
        rate = bytes * 8e6 / double(duration);
    } else if (stream.sampledMicroseconds > 0) {
        rate = double(stream.sampledBytes) * 8e6 / double(stream.sampledMicroseconds);
    }
    return rate >= 1 && rate <= bitRateBound(stream) ? std::int64_t(std::llround(rate)) : 0;
}

// A transport or program stream's video: the file's bytes after its header
// over its duration, scaled to what the sampled stretches carried as
// packets, less the rates the other streams declare. What is scaled is all
// the streams' packets together, whose share of the file is the multiplex's
// overhead and padding, steadier than the video's own share where the
// picture's content varies. Where another stream declares no rate, or one
// that its own share of the stretches belies (a variable-rate MP3's first
// frame, say), the video's own share is all there is.
std::int64_t sampledBitRate(const ProbeStream& stream, const std::vector<ProbeStream>& streams,
                            const ProbeContainer& container)
{
    if (stream.type != ProbeMediaType::Video ||
        !traitsOf(container.formatName).has(RateFromSampledStretches) ||
        traitsOf(container.formatName).has(RateFromOwnShare))
        return 0;
    if (container.sampleSpan <= 0 || stream.sampledBytes <= 0 || container.fileSize <= 0 ||
        container.headerSize < 0 || container.headerSize >= container.fileSize ||
        container.duration <= 0)
        return 0;
    // A transport stream padded to a constant rate: the streams' share of it
    // follows the pictures' content from moment to moment, and what a few
    // seconds of it show says little of the whole.
    if (container.samplePadding > container.sampleSpan / 200)
        return 0;
    const double total =
        double(container.fileSize - container.headerSize) * 8e6 / double(container.duration);
    const auto shareOf = [&](const ProbeStream& of) {
        return total * double(of.sampledBytes) / double(container.sampleSpan);
    };
    double carried = shareOf(stream);
    double others = 0;
    bool othersBorneOut = true;
    for (const ProbeStream& other : streams) {
        if (&other == &stream || !isShownStream(other))
            continue;
        const double rate = double(streamBitRate(other));
        othersBorneOut =
            othersBorneOut && rate > 0 && std::fabs(shareOf(other) - rate) <= rate * 0.1;
        carried += shareOf(other);
        others += rate;
    }
    if (!othersBorneOut) {
        carried = shareOf(stream);
        others = 0;
    }
    carried = std::min(carried, total);
    const double rate = carried - others;
    // A remainder that small is within the other rates' rounding.
    if (rate < carried * 0.02 || rate > bitRateBound(stream))
        return 0;
    return std::int64_t(std::llround(rate));
}

} // namespace

std::int64_t measuredBitRate(const ProbeStream& stream, const std::vector<ProbeStream>& streams,
                             const ProbeContainer& container)
{
    // The index's sizes of the stream's packets over its own duration.
    if (traitsOf(container.formatName).has(RateFromIndex) && stream.indexBytes > 0) {
        const std::int64_t duration = streamDuration(stream, container);
        const double rate = duration > 0 ? double(stream.indexBytes) * 8e6 / double(duration) : 0;
        if (rate >= 1 && rate <= bitRateBound(stream))
            return std::int64_t(std::llround(rate));
    }
    if (const std::int64_t rest = remainingBitRate(stream, streams, container); rest > 0)
        return rest;
    // Its frames' bytes over their own time, where the container's layout
    // was walked (Matroska's blocks).
    if (stream.layoutBytes > 0 && stream.layoutMicroseconds > 0) {
        const double rate = double(stream.layoutBytes) * 8e6 / double(stream.layoutMicroseconds);
        if (rate >= 1 && rate <= bitRateBound(stream))
            return std::int64_t(std::llround(rate));
    }
    if (const std::int64_t own = ownShareBitRate(stream, container); own > 0)
        return own;
    return sampledBitRate(stream, streams, container);
}

bool restGivesARate(const ProbeContainer& container)
{
    const FormatTraits& traits = traitsOf(container.formatName);
    if (!traits.has(RateFromFileRest))
        return false;
    int missing = 0;
    for (const ProbeStream& stream : container.streams) {
        if (!isShownStream(stream))
            continue;
        if (!bitRateKnown(stream))
            ++missing;
        else if (traits.has(NominalVorbisRate) && stream.codecName == "vorbis")
            return false;
    }
    return missing == 1;
}

} // namespace Zentiq::MediaProbe
