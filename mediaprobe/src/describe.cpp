// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "describe.h"

#include "codecconfig.h"
#include "probereasons.h"
#include "tagkeys.h"

#include <zentiq/conf/formatcodecaudio.h>
#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/conf/layoutrecord.h>
#include <zentiq/core/property.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Zentiq::MediaProbe {

namespace {

using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;
using Core::Property;

__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;

// Far above any audio rate in use (768 kHz PCM, radio captures kept as WAV)
// and far below the values a corrupt header produces.
constexpr std::int64_t MaxSampleRate = 10'000'000;

// Frame rates beyond this are broken timestamps or time bases taken for a
// rate: no camera stores more than a million frames a second.
constexpr std::int64_t MaxFrameRate = 1'000'000;

// No stream spends more than this many bits on one sample of one channel or
// on one pixel: twice the widest uncompressed forms (64-bit float samples,
// 16-bit RGBA pixels), which leaves room for lossless coding of noise.
constexpr double MaxBitsPerUnit = 128;
// The most a stream is believed to carry when its own size and rate do not
// bound it. Headers keep byte rates in 32 bits, whose all-ones "unknown"
// reads as 34359738360 bps; uncompressed video faster than this always
// declares the frame size and rate that bound it instead.
constexpr std::int64_t MaxUnboundedBitRate = 4'294'967'295;

bool isPositive(const ProbeRational& ratio)
{
    return ratio.num > 0 && ratio.den > 0;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool isOneOf(const std::string& text, std::initializer_list<const char*> choices)
{
    return std::any_of(choices.begin(), choices.end(),
                       [&](const char* choice) { return text == choice; });
}

// Tags are kept under their keys in tagkeys.h, whatever key the file used.
const std::string* tagOf(const std::map<std::string, std::string>& tags, const char* key)
{
    const auto found = tags.find(key);
    return found != tags.end() ? &found->second : nullptr;
}

// A positive decimal integer with nothing around it; 0 for anything else.
std::int64_t parsePositive(const std::string& text)
{
    if (text.empty() || text.size() > 18)
        return 0;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// duration * timeBase in microseconds, rounded to nearest; NoValue when it
// does not fit 64 bits or there is no duration to convert.
std::int64_t microseconds(std::int64_t duration, const ProbeRational& timeBase)
{
    if (duration == NoValue || duration < 0 || !isPositive(timeBase))
        return NoValue;
    // A time base of 2^63 seconds per tick would overflow even 128 bits.
    const Wide factor = Wide(timeBase.num) * 1000000;
    const Wide wideMax = static_cast<Wide>((UnsignedWide(1) << 127) - 1);
    if (Wide(duration) > (wideMax - timeBase.den) / factor)
        return NoValue;
    const Wide scaled = Wide(duration) * factor;
    const Wide rounded = (scaled + timeBase.den / 2) / timeBase.den;
    return rounded <= INT64_MAX ? static_cast<std::int64_t>(rounded) : NoValue;
}

std::int64_t taggedDuration(const ProbeStream& stream);

std::int64_t streamDuration(const ProbeStream& stream, const ProbeContainer& container)
{
    // A chained Ogg stream ends with its chain, whatever the demuxer makes of
    // the chains after it.
    if (stream.chainEnd != NoValue) {
        const std::int64_t start = stream.startTime > 0 ? stream.startTime : 0;
        if (stream.chainEnd >= start) {
            if (const std::int64_t own = microseconds(stream.chainEnd - start, stream.timeBase);
                own != NoValue)
                return own;
        }
    }
    if (const std::int64_t own = microseconds(stream.duration, stream.timeBase); own != NoValue)
        return own;
    // Matroska keeps per-track durations only as tags, written by the muxer.
    if (const std::int64_t tagged = taggedDuration(stream); tagged > 0)
        return tagged;
    return container.duration >= 0 ? container.duration : NoValue;
}

// At least 0.001 frames a second, which the dialog's three decimals would
// otherwise show as a rate of 0, and at most MaxFrameRate. Cross-multiplied
// in 128 bits, as the terms are the file's and can be any int64.
bool isShowableRate(const ProbeRational& rate)
{
    return isPositive(rate) && Wide(rate.num) * 1000 >= Wide(rate.den) &&
           Wide(rate.num) <= Wide(rate.den) * MaxFrameRate;
}

// The average is what a person means by the rate; the "real" rate is the
// demuxer's guess at the base rate and only stands in when there is no average.
const ProbeRational* frameRateOf(const ProbeStream& stream)
{
    if (isShowableRate(stream.averageFrameRate))
        return &stream.averageFrameRate;
    if (isShowableRate(stream.realFrameRate))
        return &stream.realFrameRate;
    return nullptr;
}

// Demuxers of bare elementary streams (and picture sequences) whose frame
// rate is an option's default, not anything the file says. Raw MPEG-1/2 and
// MPEG-4 Part 2 are not among them: their sequence headers carry the rate.
bool rateIsDemuxerDefault(const ProbeContainer& container)
{
    const std::string& name = container.formatName;
    return isOneOf(name, {"h261", "h263", "h264", "hevc", "vvc", "mjpeg", "mjpeg_2000", "cavsvideo",
                          "avs2", "avs3", "dirac", "vc1", "obu"}) ||
           (name.size() > 5 && name.compare(name.size() - 5, 5, "_pipe") == 0);
}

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

// A duration the Matroska statistics tags give, in microseconds; 0 when none.
std::int64_t taggedDuration(const ProbeStream& stream)
{
    if (const std::string* tag = tagOf(stream.tags, TagKey::Duration)) {
        if (const std::int64_t tagged = parseDurationTag(*tag); tagged != NoValue)
            return tagged;
    }
    return 0;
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
    const std::int64_t declared = declaredBitRate(stream);
    return declared > 0 && double(declared) <= bitRateBound(stream) ? declared : 0;
}

// The frame rate over the whole track from Matroska's statistics tags, when
// they differ from the header's default duration: a variable rate, which the
// header can only state as its first step.
void takeTaggedAverage(ProbeStream& stream)
{
    const std::string* tag = tagOf(stream.tags, TagKey::FrameCount);
    const std::int64_t frames = tag != nullptr ? parsePositive(*tag) : 0;
    const std::int64_t duration = taggedDuration(stream);
    if (frames <= 0 || duration <= 0 || frames > INT64_MAX / 1000000)
        return;
    const ProbeRational average{frames * 1000000, duration};
    if (!isShowableRate(average))
        return;
    // The tag's duration is rounded to the nanosecond and ends with the last
    // frame's default duration: the exact header rate is kept where it agrees.
    if (const ProbeRational* declared = frameRateOf(stream)) {
        const double header = double(declared->num) / double(declared->den);
        const double tagged = double(average.num) / double(average.den);
        if (std::fabs(header - tagged) <= header * 0.001)
            return;
    }
    stream.averageFrameRate = average;
}

// MPEG-2 film with soft pulldown: every picture is a whole frame of film,
// and every other one is shown for a third field, so five frame periods of
// the sequence's display rate show four coded frames. The rate is the film's;
// where the flags follow no such steady pattern, the display rate stays.
void takeFilmRate(ProbeStream& stream)
{
    const std::int64_t frames = stream.framePictures;
    if (frames < 8 || stream.progressiveSequence || stream.progressiveFrames != frames ||
        std::llabs(2 * stream.repeatedFirstFields - frames) > 1 ||
        !isShowableRate(stream.sequenceFrameRate) || stream.sequenceFrameRate.num > INT64_MAX / 4 ||
        stream.sequenceFrameRate.den > INT64_MAX / 5)
        return;
    stream.averageFrameRate = {stream.sequenceFrameRate.num * 4, stream.sequenceFrameRate.den * 5};
    stream.realFrameRate = stream.averageFrameRate;
}

// The stream as the codec's own configuration and the file's other evidence
// describe it, where they say more than the container's header.
ProbeStream judged(const ProbeStream& stream, const ProbeContainer& container)
{
    ProbeStream out = stream;
    if (out.type == ProbeMediaType::Video) {
        PictureConfig picture;
        if (out.codecName == "h264")
            picture = h264Config(out.codecConfig);
        else if (out.codecName == "hevc")
            picture = hevcConfig(out.codecConfig);
        if (picture.width > 0 && picture.height > 0) {
            out.width = picture.width;
            out.height = picture.height;
        }
        if (rateIsDemuxerDefault(container)) {
            out.averageFrameRate = {picture.rateNum, picture.rateDen};
            out.realFrameRate = {0, 0};
        }
        takeTaggedAverage(out);
        // A transport or program stream, or MXF, declares no rate for MPEG
        // video; the one FFmpeg gives is the sequence header's, the encoder's
        // ceiling (or the mark of a variable rate), not what the stream spends.
        if (isOneOf(container.formatName, {"mpegts", "mpeg", "mxf"}) &&
            isOneOf(out.codecName, {"mpeg1video", "mpeg2video"}))
            out.bitRate = 0;
        if (out.codecName == "mpeg2video")
            takeFilmRate(out);
    } else if (out.type == ProbeMediaType::Audio && out.codecName == "aac") {
        const SoundConfig sound = aacConfig(out.codecConfig);
        // A mono configuration under a stereo header may be parametric
        // stereo, and half the header's rate may be SBR, both signalled only
        // inside the frames: the decoder then gives the header's values.
        if (sound.channels > 0 && !(sound.channels == 1 && out.channels == 2))
            out.channels = sound.channels;
        if (sound.sampleRate > 0 && out.sampleRate != sound.sampleRate * 2)
            out.sampleRate = sound.sampleRate;
        if (out.channels != stream.channels)
            out.layoutName.clear();
    }
    return out;
}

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
    if (!isOneOf(container.formatName, {"matroska,webm", "flac", "ogg", "mxf"}))
        return 0;
    if (container.fileSize <= 0 || container.headerSize < 0 ||
        container.headerSize >= container.fileSize || container.duration <= 0)
        return 0;
    double others = 0;
    for (const ProbeStream& other : streams) {
        if (&other == &stream || !isShownStream(other))
            continue;
        const std::int64_t rate = streamBitRate(other);
        // Ogg's Vorbis rate is the encoder's nominal setting, not what the
        // stream spends: no measure to take from the file's.
        if (rate <= 0 || (container.formatName == "ogg" && other.codecName == "vorbis"))
            return 0;
        others += double(rate);
    }
    const double total =
        double(container.fileSize - container.headerSize) * 8e6 / double(container.duration);
    const double rate = total - others;
    // A remainder that small is within the other rates' rounding and the
    // container's own overhead, which is no measure of this stream.
    if (rate < total * 0.02 || rate > bitRateBound(stream))
        return 0;
    return std::int64_t(std::llround(rate));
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
    if (stream.type != ProbeMediaType::Video || !ratesFromSampledStretches(container.formatName))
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

void setCommon(Property& tree, const ProbeStream& stream, const ProbeContainer& container,
               std::int64_t fallbackBitRate)
{
    tree.Set(Property(IFormatCodec::TAG_CODEC_ID,
                      codecKnown(stream) ? stream.codecName : std::string("none")));
    if (std::int64_t bitRate = streamBitRate(stream); bitRate > 0 || fallbackBitRate > 0)
        tree.Set(Property(IFormatCodec::TAG_BITRATE, bitRate > 0 ? bitRate : fallbackBitRate));
    if (const std::int64_t duration = streamDuration(stream, container); duration != NoValue)
        tree.Set(Property(ClientAPI::MediaSourceInfo::DURATION, duration));
}

// Whether the picture is shown turned by a quarter, so its shape is the
// frame's on its side.
bool isQuarterTurn(double degrees)
{
    if (!std::isfinite(degrees))
        return false;
    const double turned = std::fabs(std::fmod(degrees, 180.0));
    return std::fabs(turned - 90.0) < 1.0;
}

Property videoTree(const ProbeStream& stream, const ProbeContainer& container,
                   std::int64_t fallbackBitRate)
{
    Property tree(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    setCommon(tree, stream, container, fallbackBitRate);
    if (frameSizeKnown(stream)) {
        tree.Set(Property(IFormatCodecVideo::TAG_WIDTH, stream.width));
        tree.Set(Property(IFormatCodecVideo::TAG_HEIGHT, stream.height));
    }
    if (const ProbeRational* rate = frameRateOf(stream))
        tree.Set(Property(IFormatCodecVideo::TAG_FPS, rate->num, rate->den));
    // 0/1 is FFmpeg's "not said", which means square pixels; leaving the key
    // out says the same to the settings.
    if (isPositive(stream.sampleAspect)) {
        tree.Set(Property(IFormatCodecVideo::TAG_SAMPLE_ASPECT, stream.sampleAspect.num,
                          stream.sampleAspect.den));
    }
    // The frame size stays as coded; the shape is the one the user sees.
    if (frameSizeKnown(stream) && isQuarterTurn(stream.rotation)) {
        const ProbeRational pixel =
            isPositive(stream.sampleAspect) ? stream.sampleAspect : ProbeRational{1, 1};
        const Wide x = Wide(stream.height) * pixel.den;
        const Wide y = Wide(stream.width) * pixel.num;
        if (x <= INT64_MAX && y <= INT64_MAX) {
            tree.Set(Property(IFormatCodecVideo::TAG_DISPLAY_ASPECT, static_cast<std::int64_t>(x),
                              static_cast<std::int64_t>(y)));
        }
    }
    return tree;
}

// The layout name to write: FFmpeg's own when the table knows it for this
// many channels, a plain count otherwise, nothing for an impossible count.
std::string layoutNameOf(const ProbeStream& stream)
{
    if (!channelsKnown(stream))
        return std::string();
    const Conf::LayoutRecord* record = Conf::LayoutRecord::Find(stream.layoutName);
    if (record != nullptr && record->channels == stream.channels)
        return stream.layoutName;
    return std::to_string(stream.channels) + " channels";
}

Property audioTree(const ProbeStream& stream, const ProbeContainer& container,
                   std::int64_t fallbackBitRate)
{
    Property tree(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    setCommon(tree, stream, container, fallbackBitRate);
    if (const std::string layout = layoutNameOf(stream); !layout.empty())
        tree.Set(Property(IFormatCodecAudio::TAG_LAYOUT, layout));
    if (sampleRateKnown(stream))
        tree.Set(Property(IFormatCodecAudio::TAG_SAMPLE_RATE, stream.sampleRate));
    return tree;
}

// Codecs a WebM file may carry; anything else means the file is Matroska.
bool isWebMCodec(const std::string& codec)
{
    return isOneOf(codec, {"vp8", "vp9", "av1", "opus", "vorbis"});
}

std::string isoFamilyId(const ProbeContainer& container)
{
    const std::string* brandTag = tagOf(container.tags, TagKey::MajorBrand);
    std::string brand = brandTag != nullptr ? *brandTag : std::string();
    // Brands are four characters padded with spaces ("qt  ", "M4A ").
    while (!brand.empty() && brand.back() == ' ')
        brand.pop_back();
    if (brand == "qt")
        return "mov";
    if (startsWith(brand, "3g2"))
        return "3g2";
    if (startsWith(brand, "3gp") || startsWith(brand, "3ge") || startsWith(brand, "3gg"))
        return "3gp";
    if (isOneOf(brand, {"M4A", "M4B", "M4P"}))
        return "m4a";
    if (isOneOf(brand, {"mjp2", "mj2s"}))
        return "mj2";
    if (!brand.empty())
        return "mp4";
    // No file type box at all: the classic QuickTime layout, unless the name
    // says otherwise.
    const std::string& ext = container.extension;
    if (isOneOf(ext, {"mp4", "m4v"}))
        return "mp4";
    if (isOneOf(ext, {"m4a", "m4b"}))
        return "m4a";
    if (ext == "3gp")
        return "3gp";
    if (ext == "3g2")
        return "3g2";
    if (ext == "mj2")
        return "mj2";
    return "mov";
}

std::string matroskaFamilyId(const ProbeContainer& container)
{
    // The file says which it is; the name and codecs only where it does not.
    if (container.docType == "webm")
        return "webm";
    if (container.docType == "matroska")
        return "matroska";
    if (isOneOf(container.extension, {"mkv", "mka", "mk3d", "mks"}))
        return "matroska";
    const bool allWebM =
        std::all_of(container.streams.begin(), container.streams.end(), [](const ProbeStream& s) {
            return s.type == ProbeMediaType::Other || isWebMCodec(s.codecName);
        });
    return allWebM ? "webm" : "matroska";
}

} // namespace

bool isShownStream(const ProbeStream& stream)
{
    return (stream.type == ProbeMediaType::Video && !stream.attachedPicture) ||
           stream.type == ProbeMediaType::Audio;
}

bool codecKnown(const ProbeStream& stream)
{
    return !stream.codecName.empty() && stream.codecName != "none";
}

bool frameSizeKnown(const ProbeStream& stream)
{
    return Conf::IsFrameSize(stream.width, stream.height);
}

bool frameRateKnown(const ProbeStream& stream)
{
    return frameRateOf(stream) != nullptr;
}

bool channelsKnown(const ProbeStream& stream)
{
    return stream.channels > 0 && stream.channels <= Conf::MaxUnorderedChannels;
}

bool sampleRateKnown(const ProbeStream& stream)
{
    return stream.sampleRate > 0 && stream.sampleRate <= MaxSampleRate;
}

bool durationKnown(const ProbeStream& stream, const ProbeContainer& container)
{
    return streamDuration(stream, container) != NoValue;
}

bool bitRateKnown(const ProbeStream& stream)
{
    return streamBitRate(stream) > 0;
}

std::int64_t parseDurationTag(const std::string& text)
{
    // H+:MM:SS[.fraction], the form the Matroska muxer writes.
    std::size_t pos = 0;
    const auto digits = [&](std::size_t minCount, std::size_t maxCount, std::int64_t& out) {
        std::size_t count = 0;
        out = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && count < maxCount) {
            out = out * 10 + (text[pos] - '0');
            ++pos;
            ++count;
        }
        return count >= minCount && (pos >= text.size() || text[pos] < '0' || text[pos] > '9');
    };
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    // Nine digits of hours keep the microseconds inside 64 bits.
    if (!digits(1, 9, hours) || pos >= text.size() || text[pos++] != ':')
        return NoValue;
    if (!digits(2, 2, minutes) || minutes > 59 || pos >= text.size() || text[pos++] != ':')
        return NoValue;
    if (!digits(2, 2, seconds) || seconds > 59)
        return NoValue;
    std::int64_t micros = 0;
    if (pos < text.size()) {
        if (text[pos++] != '.' || pos >= text.size())
            return NoValue;
        std::int64_t scale = 100000;
        for (; pos < text.size(); ++pos) {
            if (text[pos] < '0' || text[pos] > '9')
                return NoValue;
            micros += (text[pos] - '0') * scale;
            scale /= 10;
        }
    }
    return ((hours * 60 + minutes) * 60 + seconds) * 1000000 + micros;
}

std::string formatIdOf(const ProbeContainer& container)
{
    const std::string& name = container.formatName;
    if (name == "mov,mp4,m4a,3gp,3g2,mj2")
        return isoFamilyId(container);
    if (name == "matroska,webm")
        return matroskaFamilyId(container);
    // One demuxer reads all three MPEG audio layers; the file is the layer's.
    if (name == "mp3" || startsWith(name, "mp3,")) {
        for (const ProbeStream& stream : container.streams) {
            if (stream.type == ProbeMediaType::Audio && isOneOf(stream.codecName, {"mp1", "mp2"}))
                return stream.codecName;
        }
        return "mp3";
    }
    // Other demuxers serve one container each; the first alias is its name.
    const std::string id = name.substr(0, name.find(','));
    return id.empty() ? std::string("unknown") : id;
}

bool ratesFromSampledStretches(const std::string& formatName)
{
    return isOneOf(formatName, {"mpegts", "mpeg", "ogg", "asf"});
}

ProbeResult describe(const ProbeContainer& container)
{
    std::vector<ProbeStream> judgedStreams;
    judgedStreams.reserve(container.streams.size());
    for (const ProbeStream& stream : container.streams)
        judgedStreams.push_back(judged(stream, container));
    std::vector<Property> streams;
    for (const ProbeStream& stream : judgedStreams) {
        if (!isShownStream(stream))
            continue;
        std::int64_t fallback = 0;
        if (!bitRateKnown(stream)) {
            fallback = sampledBitRate(stream, judgedStreams, container);
            if (fallback <= 0)
                fallback = remainingBitRate(stream, judgedStreams, container);
        }
        if (stream.type == ProbeMediaType::Video)
            streams.push_back(videoTree(stream, container, fallback));
        else
            streams.push_back(audioTree(stream, container, fallback));
    }
    if (streams.empty())
        return ProbeResult::failure(Reason::NoStream);
    return {ClientAPI::MediaSourceInfo::Create(formatIdOf(container), std::move(streams)), {}};
}

} // namespace Zentiq::MediaProbe
