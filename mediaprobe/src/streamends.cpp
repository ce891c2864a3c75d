// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A sound's end in MPEG-TS and -PS from its last packets.

#include "streamends.h"

#include "avsource.h"
#include "ffmpegpointers.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <vector>

namespace Zentiq::MediaProbe {

namespace {

// More than FFmpeg reads back from the end for its own estimate.
constexpr std::int64_t TailBytes = std::int64_t(256) << 10;

// How far the packets may carry a stream past the demuxer's end: a few PES
// packets' worth; more is a clock that jumped, not frames left out.
constexpr double MostAddedSeconds = 2.0;

} // namespace

void takeStreamEnds(AVFormatContext* context, bool analysed, AvSource& source,
                    ProbeContainer& values)
{
    // The estimation method is the demuxer's word only once its analysis ran;
    // before, it holds its default, which is the same value.
    if (!analysed || context->duration_estimation_method != AVFMT_DURATION_FROM_PTS ||
        values.streams.size() != context->nb_streams || values.fileSize <= values.headerSize)
        return;
    // Video ends with its last frame's step already; only sound is short.
    if (std::none_of(values.streams.begin(), values.streams.end(),
                     [](const ProbeStream& s) { return s.type == ProbeMediaType::Audio; }))
        return;
    const std::int64_t limit = source.readLimitBytes();
    if (source.bytesReadSoFar() + 4 * TailBytes > limit)
        return;
    const std::int64_t from = std::max(values.headerSize, values.fileSize - TailBytes);
    if (av_seek_frame(context, -1, from, AVSEEK_FLAG_BYTE) < 0)
        return;
    source.setReadLimit(source.bytesReadSoFar() + 2 * TailBytes);
    std::vector<std::int64_t> ends(context->nb_streams, NoValue);
    Packet packet(av_packet_alloc());
    while (packet != nullptr && av_read_frame(context, packet.get()) >= 0) {
        const auto index = static_cast<std::size_t>(packet->stream_index);
        const std::int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (index < ends.size() && at != AV_NOPTS_VALUE && packet->duration > 0 &&
            at + packet->duration > ends[index])
            ends[index] = at + packet->duration;
        av_packet_unref(packet.get());
    }
    source.setReadLimit(limit);
    if (source.expired())
        return;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        ProbeStream& stream = values.streams[i];
        if (stream.type != ProbeMediaType::Audio || ends[i] == NoValue ||
            stream.startTime == NoValue || stream.duration == NoValue || stream.timeBase.num <= 0 ||
            stream.timeBase.den <= 0)
            continue;
        const std::int64_t own = ends[i] - stream.startTime;
        const double added = double(own - stream.duration) * double(stream.timeBase.num) /
                             double(stream.timeBase.den);
        if (added > 0 && added <= MostAddedSeconds)
            stream.duration = own;
    }
}

} // namespace Zentiq::MediaProbe
