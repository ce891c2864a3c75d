// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Stretches of a multiplex read through the demuxer, for its streams' rates.

#include "ratesampling.h"

#include "avsource.h"
#include "describe.h"
#include "ffmpegpointers.h"
#include "formattraits.h"

#include <cmath>
#include <vector>

namespace Zentiq::MediaProbe {

namespace {

// Bytes of a transport stream's null packets (the padding of a constant
// rate) between two positions, from the packets' headers; -1 where the bytes
// there are no run of transport packets (188 bytes, or 192 with a time code
// in front) starting at from.
std::int64_t transportPadding(const AvSource& source, std::int64_t from, std::int64_t to)
{
    std::uint8_t probe[200] = {};
    if (source.peek(from, probe, sizeof probe) != int(sizeof probe))
        return -1;
    int stride = 0;
    int lead = 0;
    if (probe[0] == 0x47 && probe[188] == 0x47) {
        stride = 188;
    } else if (probe[4] == 0x47 && probe[196] == 0x47) {
        stride = 192;
        lead = 4;
    } else {
        return -1;
    }
    std::vector<std::uint8_t> chunk(std::size_t(stride) * 512);
    std::int64_t padding = 0;
    for (std::int64_t at = from; at < to;) {
        const int got = source.peek(at, chunk.data(), int(chunk.size()));
        // A file may end inside its last packet.
        if (got < stride)
            return at + got >= to ? padding : -1;
        for (int packet = 0; packet + stride <= got && at + packet < to; packet += stride) {
            const std::uint8_t* header = chunk.data() + packet + lead;
            if (header[0] != 0x47)
                return -1;
            if (((header[1] & 0x1f) << 8 | header[2]) == 0x1fff)
                padding += stride;
        }
        at += got / stride * stride;
    }
    return padding;
}

// Moves the demuxer to the first packet at or after byte start, of the
// packets that begin at headerSize. ASF's demuxer keeps the state of the
// packet it was in across a byte seek, and reads the new place as that
// packet's continuation: its own seek, by time, starts afresh at a packet, so
// the place is given as the time that far into the file.
bool seekToByte(AVFormatContext* context, std::int64_t start, std::int64_t headerSize)
{
    if (!traitsOf(context->iformat->name).has(SeeksByTime))
        return av_seek_frame(context, -1, start, AVSEEK_FLAG_BYTE) >= 0;
    const std::int64_t size = avio_size(context->pb);
    if (context->duration <= 0 || size <= headerSize || start < headerSize)
        return false;
    const double share = double(start - headerSize) / double(size - headerSize);
    const double origin = context->start_time == AV_NOPTS_VALUE ? 0.0 : double(context->start_time);
    // Times a header made up may lie beyond what a timestamp holds.
    const double at = origin + double(context->duration) * share;
    if (!(std::fabs(at) < 0x1p62))
        return false;
    return av_seek_frame(context, -1, std::int64_t(at), AVSEEK_FLAG_BACKWARD) >= 0;
}

// What one stream's packets in the sampled stretches came to.
struct StreamSample
{
    std::int64_t bytes = 0;
    // The time those packets' timestamps span; -1 once they could not tell.
    std::int64_t microseconds = 0;
};

// The time one stream's packets in a stretch take, from the first one's
// decoding time to the last one's end.
class TimeSpan
{
public:
    void add(const AVPacket& packet)
    {
        const std::int64_t at = packet.dts != AV_NOPTS_VALUE ? packet.dts : packet.pts;
        // A stream without timestamps, or whose clock steps back (a wrap, a
        // splice), tells no time.
        if (at == AV_NOPTS_VALUE || (last != AV_NOPTS_VALUE && at < last)) {
            broken = true;
            return;
        }
        if (first == AV_NOPTS_VALUE)
            first = at;
        last = at;
        lastDuration = packet.duration > 0 ? packet.duration : 0;
        ++count;
    }

    // 0 when no packet came; -1 when the packets told no time.
    std::int64_t microseconds(AVRational timeBase) const
    {
        if (count == 0)
            return 0;
        if (broken || count < 2 || last <= first || timeBase.num <= 0 || timeBase.den <= 0)
            return -1;
        // Without the last packet's own duration, the packets' average step.
        const double ticks = lastDuration > 0
                                 ? double(last - first) + double(lastDuration)
                                 : double(last - first) * double(count) / double(count - 1);
        const double seconds = ticks * timeBase.num / timeBase.den;
        return seconds > 0 && seconds < 1e9 ? std::int64_t(std::llround(seconds * 1e6)) : -1;
    }

private:
    std::int64_t first = AV_NOPTS_VALUE;
    std::int64_t last = AV_NOPTS_VALUE;
    std::int64_t lastDuration = 0;
    std::int64_t count = 0;
    bool broken = false;
};

// The packets of each stream that begin within span bytes from start, and
// the time they span, added to samples, and of a transport stream, its
// padding there, added to padding. Returns the stretch's length; 0 when none
// could be read, or its padding could not be told.
std::int64_t sampleStretch(AVFormatContext* context, AvSource& source, std::int64_t headerSize,
                           std::int64_t start, std::int64_t span,
                           std::vector<StreamSample>& samples, std::int64_t& padding)
{
    if (!seekToByte(context, start, headerSize))
        return 0;
    const std::int64_t limit = source.readLimitBytes();
    // What a demuxer reads ahead of the packet it returns, on top.
    const std::int64_t stretchLimit = source.bytesReadSoFar() + span + RateSampleBytes;
    source.setReadLimit(stretchLimit);
    std::vector<std::int64_t> counted(samples.size(), 0);
    std::vector<TimeSpan> times(samples.size());
    std::int64_t first = -1;
    std::int64_t end = -1;
    Packet packet(av_packet_alloc());
    int read = 0;
    while (packet != nullptr && (read = av_read_frame(context, packet.get())) >= 0) {
        const std::int64_t pos = packet->pos;
        const auto index = static_cast<unsigned int>(packet->stream_index);
        const int size = packet->size;
        // A packet the parser split off carries no position: it began where
        // the one before it did, which may be before the stretch.
        const bool before = first < 0 && pos < 0;
        if (!before && first < 0)
            first = pos;
        const bool after = !before && pos >= 0 && pos - first >= span;
        if (after)
            end = pos;
        if (!before && !after && index < counted.size() && size > 0) {
            counted[index] += size;
            times[index].add(*packet);
        }
        av_packet_unref(packet.get());
        if (after)
            break;
    }
    // The end of the packets, not the bound, ended the stretch: it ends
    // there. That is the file's end, or where the demuxer knows its packets
    // to end (ASF's index follows them).
    const bool atEnd = end < 0 && source.bytesReadSoFar() < stretchLimit &&
                       (avio_feof(context->pb) || read == AVERROR_EOF);
    source.setReadLimit(limit);
    if (atEnd)
        end = avio_feof(context->pb) ? avio_size(context->pb) : avio_tell(context->pb);
    if (first < 0 || end <= first || source.expired())
        return 0;
    if (traitsOf(context->iformat->name).has(NullPadding)) {
        const std::int64_t padded = transportPadding(source, first, end);
        if (padded < 0)
            return 0;
        padding += padded;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i].bytes += counted[i];
        const std::int64_t time = times[i].microseconds(context->streams[i]->time_base);
        samples[i].microseconds =
            time < 0 || samples[i].microseconds < 0 ? -1 : samples[i].microseconds + time;
    }
    return end - first;
}

// The packets of each stream within two stretches of the file, a third and
// two thirds of the way in, for a rate that the packets' share of the file's
// bytes gives: a transport or program stream, ASF or Ogg declares none for
// its video, and its overhead (packet and page headers, clock references,
// padding) is too much to leave in. Not from the start, where a muxer runs its video
// ahead of the clock (and pads a constant-rate stream less); two stretches
// for pictures whose content changes. A file of no more than two stretches
// is read whole. Returns the stretches' length in all; 0 when none could be
// read.
std::int64_t sampleStretches(AVFormatContext* context, AvSource& source, std::int64_t headerSize,
                             std::vector<StreamSample>& samples, std::int64_t& padding)
{
    samples.assign(context->nb_streams, StreamSample());
    const std::int64_t fileSize = avio_size(context->pb);
    if (fileSize <= headerSize)
        return 0;
    const std::int64_t length = fileSize - headerSize;
    if (length <= 2 * RateSampleBytes)
        return sampleStretch(context, source, headerSize, headerSize, length, samples, padding);
    std::int64_t span = 0;
    for (std::int64_t third = 1; third <= 2; ++third) {
        const std::int64_t stretch = sampleStretch(
            context, source, headerSize, headerSize + length / 3 * third - RateSampleBytes / 2,
            RateSampleBytes, samples, padding);
        if (stretch <= 0)
            return 0;
        span += stretch;
    }
    return span;
}

} // namespace

void sampleStreamBytes(AVFormatContext* context, AvSource& source, std::int64_t headerSize,
                       ProbeContainer& values)
{
    if (!traitsOf(values.formatName).has(RateFromSampledStretches))
        return;
    // Only for video the analysis made out (a stream whose frame size it
    // could not find has had all the reading it gets). The rate FFmpeg gives
    // MPEG video there is its sequence header's, which describe() does not take.
    bool wanted = false;
    for (const ProbeStream& stream : values.streams) {
        wanted = wanted || (stream.type == ProbeMediaType::Video && frameSizeKnown(stream) &&
                            (!bitRateKnown(stream) || stream.codecName == "mpeg1video" ||
                             stream.codecName == "mpeg2video"));
    }
    // Where the file's rest gives the one rate missing, it is exact and
    // costs nothing.
    if (!wanted || restGivesARate(values) ||
        source.bytesReadSoFar() + 8 * RateSampleBytes > source.readLimitBytes() ||
        (traitsOf(values.formatName).has(SampledWhole) &&
         values.fileSize - headerSize > 2 * RateSampleBytes))
        return;
    std::vector<StreamSample> samples;
    values.sampleSpan = sampleStretches(context, source, headerSize, samples, values.samplePadding);
    values.sampledWhole = values.fileSize - headerSize <= 2 * RateSampleBytes;
    for (std::size_t i = 0; i < samples.size() && i < values.streams.size(); ++i) {
        values.streams[i].sampledBytes = samples[i].bytes;
        values.streams[i].sampledMicroseconds = samples[i].microseconds;
    }
}

} // namespace Zentiq::MediaProbe
