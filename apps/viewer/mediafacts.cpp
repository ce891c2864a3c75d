// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "mediafacts.h"

#include <zentiq/clientapi/MediaSourceInfo.h>
#include <zentiq/conf/formatcodecaudio.h>
#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/conf/layoutrecord.h>
#include <zentiq/core/coredomain.h>
#include <zentiq/core/domainlocalizationmanager.h>
#include <zentiq/core/property.h>

#include <algorithm>
#include <climits>
#include <numeric>

namespace Zentiq {

namespace {

using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;

// Only a time of day can be shown: a day or more is "Unknown", as is a
// negative duration or none.
constexpr qint64 ShownDurationBound = qint64(86400) * 1000000;

// The translation is looked up by the id just stored in the result, so the id and the shown name
// of a codec or format belong together. factsOf passes one manager to every lookup.
MediaFacts::Name nameOf(const std::string& id, const Core::DomainLocalizationManager& names)
{
    MediaFacts::Name name;
    name.id = std::string(Core::CStringText(id));
    name.shown = std::string(Core::CStringText(names.Translate(name.id)));
    return name;
}

// A value that is not an Int64, is negative or lasts a day or longer gives no duration. An
// accepted one keeps its full microseconds, so the fraction of a second is still there for JSON.
std::optional<qint64> durationOf(const Core::Property& codecInfo)
{
    const Core::Property& duration = codecInfo[ClientAPI::MediaSourceInfo::DURATION];
    // The type is tested first, so GetInt64 is reached for an Int64 only. The bound is compared in
    // whole seconds: 86399999999 gives 86399 and passes, 86400000000 gives 86400 and is refused.
    if (duration.GetType() != Core::Property::Type::Int64 || duration.GetInt64() < 0 ||
        duration.GetInt64() / 1000000 >= ShownDurationBound / 1000000)
        return std::nullopt;
    return duration.GetInt64();
}

// Zero means "not known" here just as a negative value does, so a bitrate of 0 becomes an empty
// value and not the number 0.
std::optional<qint64> positive(qint64 value)
{
    return value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

MediaFacts::Video videoOf(const Core::Property& codecInfo,
                          const Core::DomainLocalizationManager& names)
{
    MediaFacts::Video video;
    video.codec = nameOf(codecInfo[IFormatCodec::TAG_CODEC_ID].GetString(), names);
    const qint64 width = codecInfo[IFormatCodecVideo::TAG_WIDTH].GetInt64();
    const qint64 height = codecInfo[IFormatCodecVideo::TAG_HEIGHT].GetInt64();
    // A size that is refused leaves both the frame size and this first aspect empty. The divisions
    // need a gcd other than zero, which two zeros would give. 1920 x 1080 has the gcd 120 and
    // becomes 16:9.
    if (Conf::IsFrameSize(width, height)) {
        video.frameSize = MediaFacts::Pair{width, height};
        const qint64 divisor = std::gcd(width, height);
        video.displayAspect = MediaFacts::Pair{width / divisor, height / divisor};
    }
    // The aspect is read through a codec object, not from a tag as the other values are; the
    // object has to be loaded from the stream's property before its getters are asked.
    const boost::intrusive_ptr<IFormatCodecVideo> settings = IFormatCodecVideo::Create();
    settings->LoadFromProperty(codecInfo);
    const unsigned int aspectX = settings->GetFrameAspectX();
    const unsigned int aspectY = settings->GetFrameAspectY();
    // An aspect given by the stream replaces the one worked out from the frame: 720 x 576 alone
    // gives 5:4, but a stream stating 16:9 ends as 16:9. If either part is zero or above INT_MAX,
    // the earlier result stays.
    if (aspectX > 0 && aspectY > 0 && aspectX <= INT_MAX && aspectY <= INT_MAX)
        video.displayAspect = MediaFacts::Pair{aspectX, aspectY};
    // The rate stays a fraction, so 30000/1001 is passed on exactly and not as a rounded 29.97. A
    // rate of zero leaves it empty.
    const boost::rational<qint64> rate = codecInfo[IFormatCodecVideo::TAG_FPS].GetRatio();
    if (rate.numerator() > 0 && rate.denominator() > 0)
        video.frameRate = MediaFacts::Pair{rate.numerator(), rate.denominator()};
    video.durationMicroseconds = durationOf(codecInfo);
    video.bitsPerSecond = positive(codecInfo[IFormatCodec::TAG_BITRATE].GetInt64());
    return video;
}

MediaFacts::Audio audioOf(const Core::Property& codecInfo,
                          const Core::DomainLocalizationManager& names)
{
    MediaFacts::Audio audio;
    audio.codec = nameOf(codecInfo[IFormatCodec::TAG_CODEC_ID].GetString(), names);
    // Find returns a pointer, and a null one leaves the channel count empty instead of 0.
    if (const Conf::LayoutRecord* layout =
            Conf::LayoutRecord::Find(codecInfo[IFormatCodecAudio::TAG_LAYOUT].GetString()))
        audio.channels = layout->channels;
    audio.sampleRate = positive(codecInfo[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64());
    audio.durationMicroseconds = durationOf(codecInfo);
    audio.bitsPerSecond = positive(codecInfo[IFormatCodec::TAG_BITRATE].GetInt64());
    return audio;
}

} // namespace

// The longer of the two streams counts: video of 2040000 and audio of 2000000 give 2040000. The
// result is empty only if neither stream has a duration, so a known duration of 0 stays distinct
// from an unknown one.
std::optional<qint64> MediaFacts::durationMicroseconds() const
{
    std::optional<qint64> longest;
    for (const std::optional<qint64>& duration :
         {video ? video->durationMicroseconds : std::nullopt,
          audio ? audio->durationMicroseconds : std::nullopt}) {
        if (duration)
            longest = std::max(longest.value_or(0), *duration);
    }
    return longest;
}

MediaFacts factsOf(const ClientAPI::MediaSourceInfo& info)
{
    const Core::DomainLocalizationManager names =
        Core::GetLocalizationManagerForDomain(std::string(Core::CoreDomain));
    MediaFacts facts;
    facts.format = nameOf(info.GetFormatId(), names);
    const unsigned int count = info.GetStreamCount();
    for (unsigned int index = 0; index < count; ++index) {
        const Core::Property& codecInfo = info.GetStreamCodecInfo(index);
        // The first stream of each kind wins; the test for an empty value keeps a second audio
        // track from overwriting the first. Streams of other kinds are passed over, and a kind
        // that does not occur leaves its part empty.
        if (codecInfo.Name() == IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO && !facts.video)
            facts.video = videoOf(codecInfo, names);
        if (codecInfo.Name() == IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO && !facts.audio)
            facts.audio = audioOf(codecInfo, names);
    }
    return facts;
}

} // namespace Zentiq
