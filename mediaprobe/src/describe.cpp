// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The judged values of a file as the description the dialog shows.

#include "describe.h"

#include "bitrates.h"
#include "judgedstream.h"
#include "names/tagkeys.h"
#include "streamfacts.h"

#include <zentiq/mediafile/reasons.h>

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

void setCommon(Property& tree, const ProbeStream& stream, const ProbeContainer& container,
               std::int64_t fallbackBitRate)
{
    tree.Set(Property(IFormatCodec::TAG_CODEC_ID,
                      codecKnown(stream) ? stream.codecName : std::string("none")));
    if (stream.empty) {
        constexpr std::int64_t none = 0;
        tree.Set(Property(ClientAPI::MediaSourceInfo::DURATION, none));
        return;
    }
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
    // The sign and any half turn drop out: -90 and 270 both leave 90 and count, while 180 leaves 0
    // and does not. The one-degree margin lets in a matrix that is slightly off, such as 90.5.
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
    // Written as a fraction, so 30000/1001 stays exact.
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
        // Width and height trade places, and so do the pixel's two terms. A 1440x1080 frame with
        // 4:3 pixels gives 1080 * 3 = 3240 to 1440 * 4 = 5760, which is 9:16 upright.
        const Wide x = Wide(stream.height) * pixel.den;
        const Wide y = Wide(stream.width) * pixel.num;
        // Checked before the casts narrow the products; if either does not fit, the key is left
        // out.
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
    // The count must agree too: "5.1" stands for a stream of 6 channels, but with 2 channels it
    // becomes "2 channels".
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

} // namespace

ProbeResult describe(const ProbeContainer& container)
{
    // The whole list is judged before any tree is built, because measuredBitRate() takes all the
    // streams, including those skipped below.
    std::vector<ProbeStream> judgedStreams;
    judgedStreams.reserve(container.streams.size());
    for (const ProbeStream& stream : container.streams)
        judgedStreams.push_back(judged(stream, container));
    std::vector<Property> streams;
    for (const ProbeStream& stream : judgedStreams) {
        // The else branch below treats whatever passes here and is not video as audio, so this
        // test must keep other kinds out.
        if (!isShownStream(stream))
            continue;
        // Measured only when the stream has no known rate of its own; 0 tells setCommon() there is
        // no fallback.
        const std::int64_t fallback =
            bitRateKnown(stream) ? 0 : measuredBitRate(stream, judgedStreams, container);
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
