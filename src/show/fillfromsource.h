// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// What Show reads from a media-source description and which of the dialog's
// setters it passes each value to; the target is the dialog or its text alone.
#pragma once

#include <zentiq/clientapi/MediaSourceInfo.h>
#include <zentiq/conf/formatcodecaudio.h>
#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/conf/layoutrecord.h>
#include <zentiq/core/property.h>
#include <zentiq/util/duration.h>

#include <QSize>
#include <QString>
#include <QTime>

#include <climits>
#include <optional>

namespace Zentiq::Gui::SourceReading {

using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;

inline double ratioToDouble(const boost::rational<qint64>& ratio)
{
    if (ratio.denominator() <= 0)
        return 0.0;
    return static_cast<double>(ratio.numerator()) / static_cast<double>(ratio.denominator());
}

// Texts from the companion libraries are C strings: they end at the first zero byte.
inline QString textOf(const std::string& text)
{
    return QString::fromStdString(std::string(Core::CStringText(text)));
}

// A count of whole seconds goes to the Qt utility library as a long unchecked.
static_assert(sizeof(long) >= sizeof(qint64), "long holds every qint64 (LP64)");

// Whole seconds of the stream's duration in microseconds, truncated toward
// zero; none when the stream gives none or a negative one (which, truncated,
// would pass for 0 sec).
inline std::optional<qint64> wholeSeconds(const Core::Property& codecInfo)
{
    const Core::Property& duration = codecInfo[ClientAPI::MediaSourceInfo::DURATION];
    if (duration.GetType() != Core::Property::Type::Int64 || duration.GetInt64() < 0)
        return std::nullopt;
    return duration.GetInt64() / 1000000;
}

template <typename Target>
void fillVideo(Target& target, const Core::Property& codecInfo)
{
    const boost::intrusive_ptr<IFormatCodecVideo> settings = IFormatCodecVideo::Create();
    settings->LoadFromProperty(codecInfo);
    const unsigned int aspectX = settings->GetFrameAspectX();
    const unsigned int aspectY = settings->GetFrameAspectY();

    target.setVideoCodecName(textOf(codecInfo[IFormatCodec::TAG_CODEC_ID].GetString()));
    // A size that is missing, not positive or beyond int is not known: "Unknown".
    const qint64 width = codecInfo[IFormatCodecVideo::TAG_WIDTH].GetInt64();
    const qint64 height = codecInfo[IFormatCodecVideo::TAG_HEIGHT].GetInt64();
    if (Conf::IsFrameSize(width, height))
        target.setVideoGeometry(QSize(static_cast<int>(width), static_cast<int>(height)));
    // Terms beyond int would turn negative; 0 means the settings could not tell.
    if (aspectX > 0 && aspectY > 0 && aspectX <= INT_MAX && aspectY <= INT_MAX)
        target.setVideoAspectRatio(QSize(static_cast<int>(aspectX), static_cast<int>(aspectY)));

    // Only a time of day can be shown; any other duration leaves "Unknown".
    if (const auto seconds = wholeSeconds(codecInfo); seconds && *seconds < 86400) {
        target.setVideoDuration(QTime(static_cast<int>(*seconds / 3600),
                                      static_cast<int>(*seconds % 3600 / 60),
                                      static_cast<int>(*seconds % 60), 0));
    }

    // No rate (0/0, a missing key) is not a rate of 0: leave "Unknown".
    if (const double rate = ratioToDouble(codecInfo[IFormatCodecVideo::TAG_FPS].GetRatio());
        rate > 0)
        target.setVideoFrameRate(rate);
    target.setVideoBitRate(codecInfo[IFormatCodec::TAG_BITRATE].GetInt64());
}

template <typename Target>
void fillAudio(Target& target, const Core::Property& codecInfo)
{
    target.setAudioCodecName(textOf(codecInfo[IFormatCodec::TAG_CODEC_ID].GetString()));
    // A layout the table does not know has no record, and no channel count.
    if (const Conf::LayoutRecord* layout =
            Conf::LayoutRecord::Find(codecInfo[IFormatCodecAudio::TAG_LAYOUT].GetString()))
        target.setAudioChannelCount(layout->channels);

    if (const auto seconds = wholeSeconds(codecInfo)) {
        const QTime duration = Util::DurationInSecondsToQTime(static_cast<long>(*seconds));
        if (duration.isValid())
            target.setAudioDuration(duration);
    }

    target.setAudioSampleRate(codecInfo[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64());
    target.setAudioBitRate(codecInfo[IFormatCodec::TAG_BITRATE].GetInt64());
}

} // namespace Zentiq::Gui::SourceReading

namespace Zentiq::Gui {

// The format, then the first video and the first audio stream; every stream
// index below the count is visited.
template <typename Target>
void fillFromSource(Target& target, const ClientAPI::MediaSourceInfo& sourceInfo)
{
    using namespace SourceReading;
    target.setFileFormatName(textOf(sourceInfo.GetFormatId()));

    const unsigned int count = sourceInfo.GetStreamCount();
    bool videoFound = false;
    bool audioFound = false;
    for (unsigned int index = 0; index < count; ++index) {
        const Core::Property& codecInfo = sourceInfo.GetStreamCodecInfo(index);
        if (codecInfo.Name() == IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO && !videoFound) {
            videoFound = true;
            fillVideo(target, codecInfo);
        }
        if (codecInfo.Name() == IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO && !audioFound) {
            audioFound = true;
            fillAudio(target, codecInfo);
        }
    }
}

} // namespace Zentiq::Gui
