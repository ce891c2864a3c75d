// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "streamanalysis.h"

#include "avsource.h"
#include "describe.h"
#include "ffmpegpointers.h"

#include <algorithm>
#include <string>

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

bool isMpeg2(const AVFormatContext* context, unsigned int index)
{
    return index < context->nb_streams &&
           context->streams[index]->codecpar->codec_id == AV_CODEC_ID_MPEG2VIDEO;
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
    for (unsigned int i = 0; i < context->nb_streams; ++i)
        mpeg2 = mpeg2 || isMpeg2(context, i);
    mpeg2 = mpeg2 && analysed;
    if (!pictures && !mpeg2 && !(analysed && someBitRateMissing(values)))
        return first;
    first.timings.resize(context->nb_streams);
    const std::int64_t limit = source.readLimitBytes();
    if (!pictures)
        source.setReadLimit(source.bytesReadSoFar() + (mpeg2 ? TimingReadBytes : 0));
    const auto timingSeen = [&] {
        for (unsigned int i = 0; i < context->nb_streams; ++i) {
            if (isMpeg2(context, i) && first.timings[i].framePictures < TimingFrames)
                return false;
        }
        return true;
    };
    const int most = pictures ? 2 : mpeg2 ? MaxTimingPackets : 1;
    Packet packet(av_packet_alloc());
    while (packet != nullptr && first.count < most && !(mpeg2 && first.count > 0 && timingSeen()) &&
           av_read_frame(context, packet.get()) >= 0) {
        if (first.count == 0 && packet->pos >= 0)
            first.position = packet->pos;
        const auto index = static_cast<unsigned int>(packet->stream_index);
        if (isMpeg2(context, index) && packet->data != nullptr && packet->size > 0)
            addMpeg2Packet(packet->data, static_cast<std::size_t>(packet->size),
                           first.timings[index]);
        ++first.count;
        av_packet_unref(packet.get());
    }
    source.setReadLimit(limit);
    return first;
}

void takeMpeg2Timings(const std::vector<Mpeg2Timing>& timings, ProbeContainer& values)
{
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
