// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the demuxer reported, copied out of FFmpeg's structures as it is.

#include "demuxervalues.h"

#include "formattraits.h"
#include "names/tagkeys.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
}

#include <cmath>
#include <cstring>

namespace Zentiq::MediaProbe {

namespace {

bool isAttachedPicture(const AVStream* stream)
{
    return (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
}

ProbeRational rationalOf(AVRational value)
{
    return {value.num, value.den};
}

ProbeStream streamValues(AVFormatContext* context, AVStream* stream)
{
    const AVCodecParameters* codec = stream->codecpar;
    ProbeStream values;
    // A track is of its kind whatever its codec: one nobody knows is still
    // the file's first video or audio, with an unknown codec.
    if (codec->codec_type == AVMEDIA_TYPE_VIDEO)
        values.type = ProbeMediaType::Video;
    else if (codec->codec_type == AVMEDIA_TYPE_AUDIO)
        values.type = ProbeMediaType::Audio;
    values.codecName = avcodec_get_name(codec->codec_id);
    values.attachedPicture = isAttachedPicture(stream);
    values.width = codec->width;
    values.height = codec->height;
    values.averageFrameRate = rationalOf(stream->avg_frame_rate);
    values.realFrameRate = rationalOf(stream->r_frame_rate);
    values.sampleAspect = rationalOf(av_guess_sample_aspect_ratio(context, stream, nullptr));
    values.channels = codec->ch_layout.nb_channels;
    char layout[128] = {};
    if (av_channel_layout_describe(&codec->ch_layout, layout, sizeof layout) > 0)
        values.layoutName = layout;
    values.sampleRate = codec->sample_rate;
    values.bitsPerSample = av_get_bits_per_sample(codec->codec_id);
    values.bitRate = codec->bit_rate;
    values.blockAlign = codec->block_align;
    values.duration = stream->duration;
    values.timeBase = rationalOf(stream->time_base);
    values.startTime = stream->start_time;
    values.tags = streamTagsOf(stream->metadata);
    values.trackId = stream->id;
    values.indexedPackets = avformat_index_get_entries_count(stream);
    // Only where the sizes are wanted: an MP4's index lists every sample.
    const int entries = traitsOf(context->iformat->name).has(RateFromIndex)
                            ? avformat_index_get_entries_count(stream)
                            : 0;
    const std::int64_t fileSize = entries > 0 ? avio_size(context->pb) : 0;
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* entry = avformat_index_get_entry(stream, i);
        if (entry == nullptr || entry->size <= 0) {
            values.indexBytes = 0;
            break;
        }
        // A file cut short: the packets past its end are not in it.
        if (fileSize > 0 && entry->pos + entry->size > fileSize)
            continue;
        values.indexBytes += entry->size;
    }
    // Only a picture's or a sound's: an attachment's is the attached file
    // (a font of megabytes), which nothing reads and every copy would cost.
    if (values.type != ProbeMediaType::Other && codec->extradata != nullptr &&
        codec->extradata_size > 0)
        values.codecConfig.assign(codec->extradata, codec->extradata + codec->extradata_size);
    std::size_t matrixSize = 0;
    const std::uint8_t* matrix =
        av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &matrixSize);
    if (matrix != nullptr && matrixSize >= 9 * sizeof(std::int32_t)) {
        std::int32_t terms[9];
        std::memcpy(terms, matrix, sizeof terms);
        const double degrees = av_display_rotation_get(terms);
        if (std::isfinite(degrees))
            values.rotation = degrees;
    }
    return values;
}

} // namespace

ProbeContainer containerValues(AVFormatContext* context, const std::string& extension)
{
    ProbeContainer values;
    values.formatName = context->iformat->name;
    values.extension = extension;
    values.fileSize = avio_size(context->pb);
    values.tags = containerTagsOf(context->metadata);
    values.duration = context->duration; // AV_TIME_BASE is one microsecond
    for (unsigned int i = 0; i < context->nb_streams; ++i)
        values.streams.push_back(streamValues(context, context->streams[i]));
    return values;
}

} // namespace Zentiq::MediaProbe
