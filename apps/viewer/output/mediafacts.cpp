// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "mediafacts.h"

#include "show/fillfromsource.h"

#include <zentiq/clientapi/MediaSourceInfo.h>
#include <zentiq/conf/formatcodecaudio.h>
#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/core/coredomain.h>
#include <zentiq/core/domainlocalizationmanager.h>
#include <zentiq/core/property.h>

#include <QSize>
#include <QTime>

#include <algorithm>
#include <numeric>

namespace Zentiq {

namespace {

using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;

// Takes what Show would pass the dialog's setters; a setter not called is a
// value the dialog shows as "Unknown". Values the setters take rounded (a
// duration as a time of day, a rate as a double) are taken exactly from the
// stream Show read them from.
class Recorder
{
public:
    Recorder(MediaFacts& facts, const ClientAPI::MediaSourceInfo& info)
        : facts(facts),
          info(info),
          names(Core::GetLocalizationManagerForDomain(std::string(Core::CoreDomain)))
    {}

    void setFileFormatName(const QString& id) { facts.format = nameOf(id); }

    void setVideoCodecName(const QString& id)
    {
        facts.video.emplace();
        facts.video->codec = nameOf(id);
        video = firstStream(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    }
    void setVideoGeometry(QSize size)
    {
        facts.video->frameSize = MediaFacts::Pair{size.width(), size.height()};
        // As the dialog: the frame's own shape, until the stream gives another.
        if (size.width() > 0 && size.height() > 0) {
            const int divisor = std::gcd(size.width(), size.height());
            facts.video->displayAspect =
                MediaFacts::Pair{size.width() / divisor, size.height() / divisor};
        }
    }
    void setVideoAspectRatio(QSize ratio)
    {
        facts.video->displayAspect = MediaFacts::Pair{ratio.width(), ratio.height()};
    }
    void setVideoDuration(const QTime&) { facts.video->durationMicroseconds = durationOf(video); }
    void setVideoBitRate(qint64 bitsPerSecond)
    {
        facts.video->bitsPerSecond = shown(bitsPerSecond);
    }
    void setVideoFrameRate(double)
    {
        const boost::rational<qint64> rate = (*video)[IFormatCodecVideo::TAG_FPS].GetRatio();
        facts.video->frameRate = MediaFacts::Pair{rate.numerator(), rate.denominator()};
    }

    void setAudioCodecName(const QString& id)
    {
        facts.audio.emplace();
        facts.audio->codec = nameOf(id);
        audio = firstStream(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    }
    void setAudioChannelCount(int channels) { facts.audio->channels = channels; }
    void setAudioBitRate(qint64 bitsPerSecond)
    {
        facts.audio->bitsPerSecond = shown(bitsPerSecond);
    }
    void setAudioDuration(const QTime&) { facts.audio->durationMicroseconds = durationOf(audio); }
    void setAudioSampleRate(qint64 hertz) { facts.audio->sampleRate = shown(hertz); }

private:
    MediaFacts::Name nameOf(const QString& id) const
    {
        MediaFacts::Name name;
        name.id = id.toStdString();
        name.shown = std::string(Core::CStringText(names.Translate(name.id)));
        return name;
    }
    // The bitrates and the sample rate are "Unknown" unless positive.
    static std::optional<qint64> shown(qint64 value)
    {
        return value > 0 ? std::optional<qint64>(value) : std::nullopt;
    }
    static qint64 durationOf(const Core::Property* stream)
    {
        return (*stream)[ClientAPI::MediaSourceInfo::DURATION].GetInt64();
    }
    // Show's stream of this kind: the first.
    const Core::Property* firstStream(const std::string& kind) const
    {
        for (unsigned int index = 0; index < info.GetStreamCount(); ++index) {
            if (info.GetStreamCodecInfo(index).Name() == kind)
                return &info.GetStreamCodecInfo(index);
        }
        return nullptr;
    }

    MediaFacts& facts;
    const ClientAPI::MediaSourceInfo& info;
    const Core::DomainLocalizationManager names;
    const Core::Property* video = nullptr;
    const Core::Property* audio = nullptr;
};

} // namespace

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
    MediaFacts facts;
    Recorder recorder(facts, info);
    Gui::fillFromSource(recorder, info);
    return facts;
}

} // namespace Zentiq
