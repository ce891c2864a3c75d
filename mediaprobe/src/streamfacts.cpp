// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What describe() takes a stream's values to be.

#include "streamfacts.h"

#include "names/tagkeys.h"

#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/conf/layoutrecord.h>

#include <algorithm>

namespace Zentiq::MediaProbe {

namespace {

// Far above any audio rate in use (768 kHz PCM, radio captures kept as WAV)
// and far below the values a corrupt header produces.
constexpr std::int64_t MaxSampleRate = 10'000'000;

// Frame rates beyond this are broken timestamps or time bases taken for a
// rate: no camera stores more than a million frames a second.
constexpr std::int64_t MaxFrameRate = 1'000'000;

} // namespace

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

const std::string* tagOf(const std::map<std::string, std::string>& tags, const char* key)
{
    const auto found = tags.find(key);
    return found != tags.end() ? &found->second : nullptr;
}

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

std::int64_t taggedDuration(const ProbeStream& stream)
{
    if (const std::string* tag = tagOf(stream.tags, TagKey::Duration)) {
        if (const std::int64_t tagged = parseDurationTag(*tag); tagged != NoValue)
            return tagged;
    }
    return 0;
}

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

} // namespace Zentiq::MediaProbe
