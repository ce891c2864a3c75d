// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/mediaprobe/mediaprobe.h>

#include "avsource.h"
#include "codecconfig.h"
#include "describe.h"
#include "mediafile.h"
#include "ogglayout.h"
#include "probereasons.h"
#include "tagkeys.h"

#include <zentiq/core/property.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace Zentiq::MediaProbe {

namespace {

using namespace std::chrono_literals;

// Bounds on the work a single file can cause. Headers of ordinary files are
// read in a fraction of these; a hostile or damaged file hits them instead of
// making the caller wait.
constexpr auto ReadDeadline = 3s;
constexpr const char* ProbeSize = "5000000";       // bytes read to find stream parameters
constexpr const char* AnalyzeDuration = "5000000"; // microseconds of media looked at for them
constexpr int FormatProbeSize = 1 << 20;           // bytes read to recognise the format
// Bytes read in all. The limits above are FFmpeg's to keep, and some demuxers
// read on inside a single packet (a transport stream of nothing but padding
// is read to its end, then again from the end for its duration). The headers
// and indexes of real files, hours long, and the fonts a Matroska file may
// carry in its header stay below this.
constexpr std::int64_t ReadLimit = std::int64_t(64) << 20;
// Files Matroska keeps in its header (fonts, cover art) are read whole by the
// demuxer; they are allowed on top of the limit above, up to this much.
constexpr std::int64_t AttachmentLimit = std::int64_t(1) << 30;
// Streams a file may have: far beyond any real file's, and each costs the
// demuxer a few kilobytes. FFmpeg's own default (1000) refuses real files.
constexpr const char* MaxStreams = "20000";
// Whether text holds part. Written out rather than std::string_view::find,
// which sanitizer builds cannot evaluate at compile time.
constexpr bool mentions(const char* text, const char* part)
{
    for (std::size_t at = 0; text[at] != '\0'; ++at) {
        std::size_t matched = 0;
        while (part[matched] != '\0' && text[at + matched] == part[matched])
            ++matched;
        if (part[matched] == '\0')
            return true;
    }
    return false;
}
// The reasons given for the limits above name them.
static_assert(mentions(Reason::TooManyStreams, MaxStreams));
static_assert(AttachmentLimit == std::int64_t(1) << 30 &&
              mentions(Reason::LargeAttachments, "(1 GiB)"));
// What is looked at for MPEG-2 video's pulldown: enough frames to see its
// pattern. The analysis read them already, but the demuxer's reading of the
// file's end for its duration drops them, so they are read again, within a
// bound of their own.
constexpr int MaxTimingPackets = 300;
constexpr std::int64_t TimingFrames = 24;
constexpr std::int64_t TimingReadBytes = std::int64_t(1) << 20;
// Each of the stretches of a transport or program stream whose packets are
// counted for a video stream's rate: a few seconds at broadcast rates.
constexpr std::int64_t RateSampleBytes = std::int64_t(1) << 20;

// Demuxers of a bare elementary stream, recognised by patterns in the content
// rather than by a signature: a weak match among them is a guess.
bool isBareStream(const char* demuxer)
{
    static const std::initializer_list<const char*> bare = {
        "h261", "h263", "h264",   "hevc",  "vvc",       "m4v",  "mjpeg", "cavsvideo",
        "avs2", "avs3", "vc1",    "dirac", "mpegvideo", "loas", "aac",   "ac3",
        "eac3", "dts",  "truehd", "mlp",   "g729",      "gsm",  "obu",
    };
    return std::any_of(bare.begin(), bare.end(),
                       [&](const char* name) { return std::strcmp(name, demuxer) == 0; });
}

// Demuxers of pictures: a picture read by its name (image2), or a run of
// pictures in one file, which is video only when there is more than one.
bool isPictureDemuxer(const char* demuxer)
{
    const std::size_t length = std::strlen(demuxer);
    return length > 5 && std::strcmp(demuxer + length - 5, "_pipe") == 0;
}

// Picture formats with no signature of their own, which only their names
// tell: FFmpeg knows them by name alone, in its image demuxer, and where that
// demuxer is not built in (the minimal FFmpeg) the name is all there is.
bool isSignaturelessPictureName(const std::string& extension)
{
    static const std::initializer_list<const char*> names = {"tga", "vda", "icb", "vst"};
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return extension == name; });
}

// Demuxers that read other files or URLs named in the file (playlists, lists,
// manifests, image sequences) or run what it names (scripts). The refusal of
// every nested open below stops them anyway; naming them gives a clear reason.
bool namesOtherResources(const char* demuxer)
{
    static const std::initializer_list<const char*> refused = {
        "hls",
        "applehttp",
        "concat",
        "ffconcat",
        "dash",
        "imf",
        "sdp",
        "rtsp",
        "rtp",
        "sap",
        "avisynth",
        "vapoursynth",
        "webm_dash_manifest",
    };
    return std::any_of(refused.begin(), refused.end(),
                       [&](const char* name) { return std::strcmp(name, demuxer) == 0; });
}

// The same lists, by the marks FFmpeg's own probes for them look for, where
// this build of FFmpeg leaves their demuxers out (cmake/FFmpeg.cmake's minimal
// one). The score is the one their probe would give, so a file that FFmpeg
// with the demuxer would take for a list is still refused for what it is, not
// as an unknown format or as the container its extension names.
int listOfOtherResourcesScore(AVIOContext* io)
{
    const auto absent = [](const char* demuxer) {
        return av_find_input_format(demuxer) == nullptr;
    };
    const bool hls = absent("hls"), concat = absent("concat"), dash = absent("dash"),
               imf = absent("imf"), sdp = absent("sdp");
    if (!hls && !concat && !dash && !imf && !sdp)
        return 0;

    std::string head(64 * 1024, '\0');
    if (avio_seek(io, 0, SEEK_SET) < 0)
        return 0;
    const int got =
        avio_read(io, reinterpret_cast<unsigned char*>(head.data()), static_cast<int>(head.size()));
    avio_seek(io, 0, SEEK_SET);
    if (got <= 0)
        return 0;
    const std::string_view text(head.data(), static_cast<std::size_t>(got));
    const auto has = [&](std::string_view mark) { return text.find(mark) != text.npos; };
    const auto startsWith = [&](std::string_view mark) {
        return text.substr(0, mark.size()) == mark;
    };
    if (hls && startsWith("#EXTM3U") &&
        (has("#EXT-X-STREAM-INF:") || has("#EXT-X-TARGETDURATION:") ||
         has("#EXT-X-MEDIA-SEQUENCE:")))
        return AVPROBE_SCORE_MAX;
    if (concat && startsWith("ffconcat version 1.0"))
        return AVPROBE_SCORE_MAX;
    if (dash && (has("<MPD") || has("<mpd")) && (has("dash:profile") || has("DASH1")))
        return AVPROBE_SCORE_MAX;
    if (imf && has("<CompositionPlaylist") && has("ContentTitle>"))
        return AVPROBE_SCORE_MAX;
    // A session description: a line that gives the connection's address.
    if (sdp && (startsWith("c=IN IP") || has("\nc=IN IP") || has("\rc=IN IP")))
        return AVPROBE_SCORE_EXTENSION;
    return 0;
}

// Installed as the format context's io_open: no demuxer may open anything
// beyond the bytes it was given.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

struct FormatContextFree
{
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using FormatContext = std::unique_ptr<AVFormatContext, FormatContextFree>;

std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string extensionOf(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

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
    values.duration = stream->duration;
    values.timeBase = rationalOf(stream->time_base);
    values.startTime = stream->start_time;
    values.tags = streamTagsOf(stream->metadata);
    if (codec->extradata != nullptr && codec->extradata_size > 0)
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

// Audio codecs whose every frame header states the bitrate, which a container
// that keeps none of its own (Matroska, AVI) leaves to the first frames.
bool framesStateBitRate(const std::string& codec)
{
    return codec == "mp1" || codec == "mp2" || codec == "mp3" || codec == "ac3" || codec == "eac3";
}

// Whether the headers alone left out something the dialog shows, judged as
// describe() judges it. Stream info means reading (and for some codecs
// decoding) packets, which costs more than everything else put together, so
// it is done only when it can add something.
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

// Matroska's top level, read by its element headers only.
struct MatroskaLayout
{
    std::string docType;
    std::int64_t attachmentBytes = 0;
};

class EbmlReader
{
public:
    EbmlReader(const AvSource& source, std::int64_t at) : source(source), at(at) {}

    // An element's id (marker kept) and size; false at the end or on a broken
    // header. unknownSize: the size is all ones, "to the end of the parent".
    bool element(std::uint64_t& id, std::uint64_t& size, bool& unknownSize)
    {
        bool ignored = false;
        return number(id, true, ignored) && number(size, false, unknownSize);
    }

    bool skip(std::uint64_t size)
    {
        if (size > std::uint64_t(INT64_MAX - at))
            return false;
        at += static_cast<std::int64_t>(size);
        return true;
    }

    std::string text(std::uint64_t size) const
    {
        char buffer[32] = {};
        const int wanted = size < sizeof buffer ? static_cast<int>(size) : 0;
        const int count =
            wanted > 0 ? source.peek(at, reinterpret_cast<std::uint8_t*>(buffer), wanted) : 0;
        return count == wanted ? std::string(Core::CStringText({buffer, std::size_t(count)}))
                               : std::string();
    }

    std::int64_t position() const { return at; }
    void moveTo(std::int64_t position) { at = position; }

private:
    bool number(std::uint64_t& value, bool isId, bool& allOnes)
    {
        std::uint8_t bytes[8] = {};
        const int count = source.peek(at, bytes, sizeof bytes);
        if (count <= 0 || bytes[0] == 0)
            return false;
        int length = 1;
        std::uint8_t marker = 0x80;
        while ((bytes[0] & marker) == 0) {
            marker >>= 1;
            ++length;
        }
        if (length > count || (isId && length > 4))
            return false;
        value = isId ? bytes[0] : bytes[0] & (marker - 1);
        allOnes = (bytes[0] & (marker - 1)) == marker - 1;
        for (int i = 1; i < length; ++i) {
            value = (value << 8) | bytes[i];
            allOnes = allOnes && bytes[i] == 0xff;
        }
        at += length;
        return true;
    }

    const AvSource& source;
    std::int64_t at;
};

MatroskaLayout matroskaLayout(const AvSource& source)
{
    constexpr std::uint64_t EbmlId = 0x1A45DFA3, DocTypeId = 0x4282, SegmentId = 0x18538067,
                            ClusterId = 0x1F43B675, AttachmentsId = 0x1941A469;
    MatroskaLayout layout;
    EbmlReader reader(source, 0);
    std::uint64_t id = 0;
    std::uint64_t size = 0;
    bool unknown = false;
    if (!reader.element(id, size, unknown) || id != EbmlId || unknown)
        return layout;
    // The EBML header holds a few short fields; a large one is no Matroska.
    if (size > 4096)
        return layout;
    const std::int64_t headerEnd = reader.position() + static_cast<std::int64_t>(size);
    while (reader.position() < headerEnd && reader.element(id, size, unknown) && !unknown) {
        if (id == DocTypeId)
            layout.docType = reader.text(size);
        if (!reader.skip(size))
            return layout;
    }
    reader.moveTo(headerEnd);
    if (!reader.element(id, size, unknown) || id != SegmentId)
        return layout;
    // The header's elements up to the first cluster: a handful in real files.
    for (int count = 0; count < 4096 && reader.element(id, size, unknown); ++count) {
        if (id == ClusterId || unknown)
            break;
        if (id == AttachmentsId)
            layout.attachmentBytes = size < std::uint64_t(AttachmentLimit) * 2
                                         ? layout.attachmentBytes + std::int64_t(size)
                                         : AttachmentLimit * 2;
        if (!reader.skip(size))
            break;
    }
    return layout;
}

// Codecs whose Ogg granule position counts samples in the stream's time base,
// as FFmpeg's duration from the file's last page takes it.
bool granuleCountsSamples(const std::string& codec)
{
    return codec == "vorbis" || codec == "opus" || codec == "flac" || codec == "speex";
}

void takeChainEnds(ProbeContainer& values, const std::vector<std::int64_t>& ends)
{
    if (ends.size() != values.streams.size())
        return;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        ProbeStream& stream = values.streams[i];
        if (ends[i] >= 0 && stream.type == ProbeMediaType::Audio &&
            granuleCountsSamples(stream.codecName))
            stream.chainEnd = ends[i];
    }
}

struct PacketFree
{
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using Packet = std::unique_ptr<AVPacket, PacketFree>;

// Whether some video or audio stream has no bitrate known, which describe()
// may then work out from where the packets begin.
bool someBitRateMissing(const ProbeContainer& values)
{
    return std::any_of(values.streams.begin(), values.streams.end(), [](const ProbeStream& stream) {
        return isShownStream(stream) && !bitRateKnown(stream);
    });
}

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
    if (std::strcmp(context->iformat->name, "asf") != 0)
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

// The packets of each stream that begin within span bytes from start,
// added to bytes, and of a transport stream, its padding there, added to
// padding. Returns the stretch's length; 0 when none could be read, or its
// padding could not be told.
std::int64_t sampleStretch(AVFormatContext* context, AvSource& source, std::int64_t headerSize,
                           std::int64_t start, std::int64_t span, std::vector<std::int64_t>& bytes,
                           std::int64_t& padding)
{
    if (!seekToByte(context, start, headerSize))
        return 0;
    const std::int64_t limit = source.readLimitBytes();
    // What a demuxer reads ahead of the packet it returns, on top.
    const std::int64_t stretchLimit = source.bytesReadSoFar() + span + RateSampleBytes;
    source.setReadLimit(stretchLimit);
    std::vector<std::int64_t> counted(bytes.size(), 0);
    std::int64_t first = -1;
    std::int64_t end = -1;
    Packet packet(av_packet_alloc());
    int read = 0;
    while (packet != nullptr && (read = av_read_frame(context, packet.get())) >= 0) {
        const std::int64_t pos = packet->pos;
        const auto index = static_cast<unsigned int>(packet->stream_index);
        const int size = packet->size;
        av_packet_unref(packet.get());
        // A packet the parser split off carries no position: it began where
        // the one before it did, which may be before the stretch.
        if (first < 0 && pos < 0)
            continue;
        if (first < 0)
            first = pos;
        if (pos >= 0 && pos - first >= span) {
            end = pos;
            break;
        }
        if (index < counted.size() && size > 0)
            counted[index] += size;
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
    if (std::strcmp(context->iformat->name, "mpegts") == 0) {
        const std::int64_t padded = transportPadding(source, first, end);
        if (padded < 0)
            return 0;
        padding += padded;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] += counted[i];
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
std::int64_t sampleStreamBytes(AVFormatContext* context, AvSource& source, std::int64_t headerSize,
                               std::vector<std::int64_t>& bytes, std::int64_t& padding)
{
    bytes.assign(context->nb_streams, 0);
    const std::int64_t fileSize = avio_size(context->pb);
    if (fileSize <= headerSize)
        return 0;
    const std::int64_t length = fileSize - headerSize;
    if (length <= 2 * RateSampleBytes)
        return sampleStretch(context, source, headerSize, headerSize, length, bytes, padding);
    std::int64_t span = 0;
    for (std::int64_t third = 1; third <= 2; ++third) {
        const std::int64_t stretch = sampleStretch(
            context, source, headerSize, headerSize + length / 3 * third - RateSampleBytes / 2,
            RateSampleBytes, bytes, padding);
        if (stretch <= 0)
            return 0;
        span += stretch;
    }
    return span;
}

ProbeResult readLimitReached(const AvSource& source)
{
    return ProbeResult::failure(Reason::withDetail(
        Reason::LargeHeaders, std::to_string(source.readLimitBytes() >> 20) + " MiB"));
}

ProbeResult probeSource(AvSource& source, const std::string& name)
{
    if (source.context() == nullptr)
        return ProbeResult::failure(Reason::OutOfMemory);
    source.setDeadline(std::chrono::steady_clock::now() + ReadDeadline);
    source.setReadLimit(ReadLimit);
    const auto tooLong = [] { return ProbeResult::failure(Reason::TooLong); };

    // The format is recognised first, so the demuxers refused above never
    // get to parse a single byte.
    const AVInputFormat* format = nullptr;
    const int probed = av_probe_input_buffer2(source.context(), &format, name.c_str(), nullptr, 0,
                                              FormatProbeSize);
    if (source.expired())
        return tooLong();
    const auto notMedia = [] { return ProbeResult::failure(Reason::NotMedia); };
    const int score = (probed < 0 || format == nullptr) ? 0 : probed;
    if (score < AVPROBE_SCORE_MAX &&
        listOfOtherResourcesScore(source.context()) >= std::max(score, 1))
        return ProbeResult::failure(Reason::ListOfOtherFiles);
    if (probed < 0 || format == nullptr)
        return isSignaturelessPictureName(extensionOf(name))
                   ? ProbeResult::failure(Reason::StillImage)
                   : notMedia();
    // A bare stream found by a pattern that random bytes also show.
    if (probed <= AVPROBE_SCORE_RETRY && isBareStream(format->name))
        return notMedia();
    if (namesOtherResources(format->name))
        return ProbeResult::failure(Reason::ListOfOtherFiles);
    // The image demuxer recognises a picture by its name and would open it
    // by that name; it is a picture either way.
    if (std::strcmp(format->name, "image2") == 0)
        return ProbeResult::failure(Reason::StillImage);

    MatroskaLayout layout;
    if (std::strcmp(format->name, "matroska,webm") == 0) {
        layout = matroskaLayout(source);
        if (layout.attachmentBytes > AttachmentLimit)
            return ProbeResult::failure(Reason::LargeAttachments);
        source.setReadLimit(ReadLimit + layout.attachmentBytes);
    }

    AVFormatContext* raw = avformat_alloc_context();
    if (raw == nullptr)
        return ProbeResult::failure(Reason::OutOfMemory);
    raw->pb = source.context();
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    raw->interrupt_callback = {&AvSource::interrupted, &source};
    raw->io_open = &refuseNestedOpen;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "probesize", ProbeSize, 0);
    av_dict_set(&options, "analyzeduration", AnalyzeDuration, 0);
    av_dict_set(&options, "max_streams", MaxStreams, 0);
    av_dict_set_int(&options, "format_probesize", FormatProbeSize, 0);
    // Frees raw on failure.
    const int opened = avformat_open_input(&raw, name.c_str(), format, &options);
    av_dict_free(&options);
    if (opened < 0) {
        if (source.expired() || opened == AVERROR_EXIT)
            return tooLong();
        if (opened == AVERROR(EPERM))
            return ProbeResult::failure(Reason::RefersToOtherFiles);
        if (source.limitReached())
            return readLimitReached(source);
        // Demuxers give ENOMEM both when memory runs out and when a header
        // asks for an absurd amount, or for more streams than are allowed.
        if (opened == AVERROR(ENOMEM))
            return ProbeResult::failure(Reason::TooManyStreams);
        return ProbeResult::failure(Reason::withDetail(Reason::Damaged, errorText(opened)));
    }
    FormatContext context(raw);
    // Where the demuxer stopped reading the header, in case no packet says
    // where the packets begin.
    std::int64_t headerSize = avio_tell(context->pb);

    const std::string extension = extensionOf(name);
    const bool analysed = needsStreamInfo(context.get(), containerValues(context.get(), extension));
    if (analysed) {
        // Failure here is not fatal: whatever the headers gave is still true.
        avformat_find_stream_info(context.get(), nullptr);
        if (source.expired())
            return tooLong();
    }

    // A run of pictures with only one in it is a still picture. After the
    // stream info, the first packet, kept from it, tells where the packets
    // begin, for a bitrate worked out from the file's size; without it, the
    // header ends where the demuxer stopped. Neither reads on: what the
    // packets need beyond what is read already counts as no packet.
    // MPEG-2 video states soft pulldown only in its pictures' headers.
    const bool pictures = isPictureDemuxer(format->name);
    std::vector<Mpeg2Timing> timings(context->nb_streams);
    bool mpeg2 = false;
    for (unsigned int i = 0; i < context->nb_streams; ++i)
        mpeg2 = mpeg2 || context->streams[i]->codecpar->codec_id == AV_CODEC_ID_MPEG2VIDEO;
    mpeg2 = mpeg2 && analysed;
    if (pictures || mpeg2 ||
        (analysed && someBitRateMissing(containerValues(context.get(), extension)))) {
        const std::int64_t limit = source.readLimitBytes();
        if (!pictures)
            source.setReadLimit(source.bytesReadSoFar() + (mpeg2 ? TimingReadBytes : 0));
        const auto timingSeen = [&] {
            for (unsigned int i = 0; i < context->nb_streams; ++i) {
                if (context->streams[i]->codecpar->codec_id == AV_CODEC_ID_MPEG2VIDEO &&
                    timings[i].framePictures < TimingFrames)
                    return false;
            }
            return true;
        };
        Packet packet(av_packet_alloc());
        int packets = 0;
        while (packet != nullptr &&
               packets < (pictures ? 2
                          : mpeg2  ? MaxTimingPackets
                                   : 1) &&
               !(mpeg2 && packets > 0 && timingSeen()) &&
               av_read_frame(context.get(), packet.get()) >= 0) {
            if (packets == 0 && packet->pos >= 0)
                headerSize = packet->pos;
            const auto index = static_cast<unsigned int>(packet->stream_index);
            if (index < context->nb_streams &&
                context->streams[index]->codecpar->codec_id == AV_CODEC_ID_MPEG2VIDEO &&
                packet->data != nullptr && packet->size > 0)
                addMpeg2Packet(packet->data, static_cast<std::size_t>(packet->size),
                               timings[index]);
            ++packets;
            av_packet_unref(packet.get());
        }
        source.setReadLimit(limit);
        if (source.expired())
            return tooLong();
        if (pictures && packets == 1)
            return ProbeResult::failure(Reason::StillImage);
    }

    ProbeContainer values = containerValues(context.get(), extension);
    values.docType = layout.docType;
    // Only for video the analysis made out (a stream whose frame size it
    // could not find has had all the reading it gets), and within the bytes
    // the reader reads in all, counting the padding's second look at the
    // stretches. The rate FFmpeg gives MPEG video there is its sequence
    // header's, which describe() does not take.
    bool sampled = false;
    for (const ProbeStream& stream : values.streams) {
        sampled = sampled || (stream.type == ProbeMediaType::Video && frameSizeKnown(stream) &&
                              (!bitRateKnown(stream) || stream.codecName == "mpeg1video" ||
                               stream.codecName == "mpeg2video"));
    }
    if (ratesFromSampledStretches(format->name) && sampled &&
        source.bytesReadSoFar() + 8 * RateSampleBytes <= source.readLimitBytes()) {
        std::vector<std::int64_t> bytes;
        values.sampleSpan =
            sampleStreamBytes(context.get(), source, headerSize, bytes, values.samplePadding);
        if (source.expired())
            return tooLong();
        for (std::size_t i = 0; i < bytes.size() && i < values.streams.size(); ++i)
            values.streams[i].sampledBytes = bytes[i];
    }
    for (std::size_t i = 0; i < timings.size() && i < values.streams.size(); ++i) {
        ProbeStream& stream = values.streams[i];
        const Mpeg2Timing& timing = timings[i];
        stream.sequenceFrameRate = {timing.rateNum, timing.rateDen};
        stream.progressiveSequence = timing.progressiveSequence;
        stream.framePictures = timing.framePictures;
        stream.repeatedFirstFields = timing.repeatedFirstFields;
        stream.progressiveFrames = timing.progressiveFrames;
    }
    if (std::strcmp(format->name, "ogg") == 0)
        takeChainEnds(values, oggFirstChainEnds(source, values.fileSize));
    values.headerSize = headerSize > 0 ? headerSize : 0;
    ProbeResult result = describe(values);
    if (!result.ok() && context->nb_streams > 0)
        result.error = Reason::NoKnownStream;
    return result;
}

} // namespace

ProbeResult probeFile(const std::string& path)
{
    MediaFile file = openMediaFile(path);
    if (!file.ok())
        return ProbeResult::failure(file.error);
    return probeDescriptor(file.fd, file.size, path);
}

ProbeResult probeDescriptor(int fd, std::int64_t size, const std::string& nameHint)
{
    if (fd < 0)
        return ProbeResult::failure(Reason::NoSuchFile);
    AvSource source(fd, size);
    if (size <= 0)
        return ProbeResult::failure(Reason::Empty);
    return probeSource(source, nameHint);
}

ProbeResult probeBuffer(const unsigned char* data, std::size_t size, const std::string& nameHint)
{
    if (data == nullptr || size == 0)
        return ProbeResult::failure(Reason::Empty);
    AvSource source(data, size);
    return probeSource(source, nameHint);
}

} // namespace Zentiq::MediaProbe
