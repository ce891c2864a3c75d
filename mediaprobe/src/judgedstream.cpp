// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A stream's values judged: the codec's own configuration over the
// container's header, the frames' rate over the header's first step.

#include "judgedstream.h"

#include "codecs/codecconfig.h"
#include "formattraits.h"
#include "names/tagkeys.h"
#include "streamfacts.h"

#include <cmath>
#include <cstdlib>

namespace Zentiq::MediaProbe {

namespace {

// The frame rate over the whole track from Matroska's statistics tags, or
// else from the frames its blocks stamp, when it differs from the header's
// default duration: a variable rate, which the header can only state as its
// first step.
void takeCountedAverage(ProbeStream& stream)
{
    const std::string* tag = tagOf(stream.tags, TagKey::FrameCount);
    const std::int64_t frames = tag != nullptr ? parsePositive(*tag) : 0;
    const std::int64_t duration = taggedDuration(stream);
    const ProbeRational* declared = frameRateOf(stream);
    ProbeRational average{0, 0};
    if (frames > 0 && duration > 0 && frames <= INT64_MAX / 1000000) {
        average = {frames * 1000000, duration};
    } else if (stream.countedFrames >= 2 && stream.countedSpan > 0 &&
               stream.countedFrames <= INT64_MAX / 1000000) {
        // As the tag's duration does, the last frame lasts the header's step.
        const std::int64_t step = declared != nullptr
                                      ? declared->den * 1000000 / declared->num
                                      : stream.countedSpan / (stream.countedFrames - 1);
        average = {stream.countedFrames * 1000000, stream.countedSpan + step};
    }
    if (!isShowableRate(average))
        return;
    // The duration is rounded to the nanosecond, the blocks' times to the
    // millisecond: the exact header rate is kept where it agrees.
    if (declared != nullptr) {
        const double header = double(declared->num) / double(declared->den);
        const double counted = double(average.num) / double(average.den);
        if (std::fabs(header - counted) <= header * 0.001)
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

} // namespace

ProbeStream judged(const ProbeStream& stream, const ProbeContainer& container)
{
    ProbeStream out = stream;
    const FormatTraits& traits = traitsOf(container.formatName);
    if (out.type == ProbeMediaType::Video) {
        PictureConfig picture;
        if (out.codecName == "h264")
            picture = h264Config(out.codecConfig);
        else if (out.codecName == "hevc")
            picture = hevcConfig(out.codecConfig);
        else if (out.codecName == "av1")
            picture = av1Config(out.codecConfig);
        if (picture.width > 0 && picture.height > 0) {
            out.width = picture.width;
            out.height = picture.height;
        }
        if (traits.has(DefaultRate)) {
            out.averageFrameRate = {picture.rateNum, picture.rateDen};
            out.realFrameRate = {0, 0};
        }
        takeCountedAverage(out);
        // A transport or program stream, or MXF, declares no rate for MPEG
        // video; the one FFmpeg gives is the sequence header's, the encoder's
        // ceiling (or the mark of a variable rate), not what the stream spends.
        if (traits.has(MpegRateIsCeiling) && isOneOf(out.codecName, {"mpeg1video", "mpeg2video"}))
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

} // namespace Zentiq::MediaProbe
