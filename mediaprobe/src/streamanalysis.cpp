// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The streams' packets analysed where the headers leave something out, and
// the first packets read.

#include "streamanalysis.h"

#include "avsource.h"
#include "describe.h"
#include "ffmpegpointers.h"
#include "formattraits.h"

#include "streamfacts.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Zentiq::MediaProbe {

namespace {

// What is looked at for MPEG-2 video's pulldown: enough frames to see its
// pattern. The analysis read them already, but the demuxer's reading of the
// file's end for its duration drops them, so they are read again, within a
// bound of their own.
constexpr int MaxTimingPackets = 300;
constexpr std::int64_t TimingFrames = 24;
constexpr std::int64_t TimingReadBytes = std::int64_t(1) << 20;

// Audio codecs whose every frame header states the bitrate, which a container
// that keeps none of its own (Matroska, AVI) leaves to the first frames.
bool framesStateBitRate(const std::string& codec)
{
    return codec == "mp1" || codec == "mp2" || codec == "mp3" || codec == "ac3" || codec == "eac3";
}

// Whether some video or audio stream has no bitrate known, which describe()
// may then work out from where the packets begin.
bool someBitRateMissing(const ProbeContainer& values)
{
    return std::any_of(values.streams.begin(), values.streams.end(), [](const ProbeStream& stream) {
        return isShownStream(stream) && !bitRateKnown(stream);
    });
}

bool isCodec(const AVFormatContext* context, unsigned int index, AVCodecID codec)
{
    return index < context->nb_streams && context->streams[index]->codecpar->codec_id == codec;
}

bool isMpeg2(const AVFormatContext* context, unsigned int index)
{
    return isCodec(context, index, AV_CODEC_ID_MPEG2VIDEO);
}

bool isDnxhd(const AVFormatContext* context, unsigned int index)
{
    return isCodec(context, index, AV_CODEC_ID_DNXHD);
}

// The shown frame over the coded one the container stated. The container's
// pixel shape was worked out from its display aspect over the coded frame;
// the display aspect is kept, over the shown one.
void takeShownFrame(ProbeStream& stream, std::int64_t width, std::int64_t height)
{
    const ProbeRational pixel = stream.sampleAspect;
    if (pixel.num > 0 && pixel.den > 0 && stream.width > 0 && stream.height > 0) {
        const Wide num = Wide(pixel.num) * stream.width * height;
        const Wide den = Wide(pixel.den) * stream.height * width;
        Wide a = num;
        Wide b = den;
        while (b != 0)
            a = std::exchange(b, a % b);
        if (a > 0 && num / a <= INT64_MAX && den / a <= INT64_MAX)
            stream.sampleAspect = {std::int64_t(num / a), std::int64_t(den / a)};
    }
    stream.width = width;
    stream.height = height;
}

} // namespace

bool needsStreamInfo(const AVFormatContext* context, const ProbeContainer& headers)
{
    if (context->nb_streams == 0 || (context->ctx_flags & AVFMTCTX_NOHEADER) != 0)
        return true;
    bool anyMedia = false;
    for (const ProbeStream& stream : headers.streams) {
        if (!isShownStream(stream))
            continue;
        anyMedia = true;
        if (!codecKnown(stream) || !durationKnown(stream, headers))
            return true;
        if (stream.type == ProbeMediaType::Video &&
            (!frameSizeKnown(stream) || !frameRateKnown(stream)))
            return true;
        if (stream.type == ProbeMediaType::Audio &&
            (!sampleRateKnown(stream) || !channelsKnown(stream) ||
             (!bitRateKnown(stream) && framesStateBitRate(stream.codecName))))
            return true;
    }
    return !anyMedia;
}

FirstPackets readFirstPackets(AVFormatContext* context, AvSource& source, bool analysed,
                              bool pictures, const ProbeContainer& values)
{
    FirstPackets first;
    bool mpeg2 = false;
    bool dnxhd = false;
    for (unsigned int i = 0; i < context->nb_streams; ++i) {
        mpeg2 = mpeg2 || isMpeg2(context, i);
        dnxhd = dnxhd || isDnxhd(context, i);
    }
    mpeg2 = mpeg2 && analysed;
    // Where the file's rest gives a rate, the packets' beginning is wanted
    // whether or not the streams were analysed: where the demuxer stopped
    // reading the header may be a buffer's length further on.
    const bool restWanted = (analysed || traitsOf(values.formatName).has(RateFromFileRest)) &&
                            someBitRateMissing(values);
    if (!pictures && !mpeg2 && !dnxhd && !restWanted)
        return first;
    first.timings.resize(context->nb_streams);
    first.shownFrames.resize(context->nb_streams);
    const std::int64_t limit = source.readLimitBytes();
    if (!pictures)
        source.setReadLimit(source.bytesReadSoFar() + (mpeg2 || dnxhd ? TimingReadBytes : 0));
    const auto timingSeen = [&] {
        for (unsigned int i = 0; i < context->nb_streams; ++i) {
            if ((isMpeg2(context, i) && first.timings[i].framePictures < TimingFrames) ||
                (isDnxhd(context, i) && first.shownFrames[i].width == 0))
                return false;
        }
        return true;
    };
    const bool seen = mpeg2 || dnxhd;
    const int most = pictures ? 2 : seen ? MaxTimingPackets : 1;
    Packet packet(av_packet_alloc());
    while (packet != nullptr && first.count < most && !(seen && first.count > 0 && timingSeen()) &&
           av_read_frame(context, packet.get()) >= 0) {
        const auto index = static_cast<unsigned int>(packet->stream_index);
        // A cover picture's packet comes first wherever its tag is (APEv2's
        // at the file's end): the media's packets begin where theirs do.
        if (index < context->nb_streams &&
            (context->streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) {
            av_packet_unref(packet.get());
            continue;
        }
        if (first.count == 0 && packet->pos >= 0)
            first.position = packet->pos;
        if (isMpeg2(context, index) && packet->data != nullptr && packet->size > 0)
            addMpeg2Packet(packet->data, static_cast<std::size_t>(packet->size),
                           first.timings[index]);
        if (isDnxhd(context, index) && first.shownFrames[index].width == 0)
            first.shownFrames[index] =
                dnxhdPicture(packet->data, static_cast<std::size_t>(std::max(packet->size, 0)));
        ++first.count;
        av_packet_unref(packet.get());
    }
    source.setReadLimit(limit);
    return first;
}

void takeFirstPackets(const FirstPackets& first, ProbeContainer& values)
{
    for (std::size_t i = 0; i < first.shownFrames.size() && i < values.streams.size(); ++i) {
        const PictureConfig& shown = first.shownFrames[i];
        if (shown.width > 0 && shown.height > 0)
            takeShownFrame(values.streams[i], shown.width, shown.height);
    }
    const std::vector<Mpeg2Timing>& timings = first.timings;
    for (std::size_t i = 0; i < timings.size() && i < values.streams.size(); ++i) {
        ProbeStream& stream = values.streams[i];
        const Mpeg2Timing& timing = timings[i];
        stream.sequenceFrameRate = {timing.rateNum, timing.rateDen};
        stream.progressiveSequence = timing.progressiveSequence;
        stream.framePictures = timing.framePictures;
        stream.repeatedFirstFields = timing.repeatedFirstFields;
        stream.progressiveFrames = timing.progressiveFrames;
    }
}

} // namespace Zentiq::MediaProbe
