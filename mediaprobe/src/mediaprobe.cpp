// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// One file's reading, step by step, within its deadline and read limit.

#include <zentiq/mediaprobe/mediaprobe.h>

#include "avsource.h"
#include "bitrates.h"
#include "containers/containerlayout.h"
#include "demuxervalues.h"
#include "describe.h"
#include "ffmpegpointers.h"
#include "formattraits.h"
#include "names/formatnames.h"
#include "ratesampling.h"
#include "refusals.h"
#include "streamanalysis.h"
#include "streamends.h"
#include "trailingtags.h"

#include <zentiq/mediafile/mediafile.h>
#include <zentiq/mediafile/reasons.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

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

// Installed as the format context's io_open: no demuxer may open anything
// beyond the bytes it was given.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

// One file's reading, step by step: each step either carries on or gives the
// reason the file is not described.
class Probe
{
public:
    Probe(AvSource& source, const std::string& name)
        : source(source),
          name(name),
          extension(extensionOf(name))
    {}

    ProbeResult run()
    {
        if (source.context() == nullptr)
            return ProbeResult::failure(Reason::OutOfMemory);
        source.setDeadline(std::chrono::steady_clock::now() + ReadDeadline);
        source.setReadLimit(ReadLimit);
        std::string reason;
        const bool read = recognise(reason) && readLayout(reason) && open(reason) &&
                          analyse(reason) && readPackets(reason) && sampleRates(reason);
        if (!read)
            return ProbeResult::failure(reason);
        return describeValues();
    }

private:
    // The format is recognised first, so the demuxers refused never get to
    // parse a single byte.
    bool recognise(std::string& reason)
    {
        const int probed = av_probe_input_buffer2(source.context(), &format, name.c_str(), nullptr,
                                                  0, FormatProbeSize);
        if (source.expired())
            reason = Reason::TooLong;
        else
            reason = refusalBeforeOpening(source.context(), format, probed, name);
        return reason.empty();
    }

    // What the container's own layout says before the demuxer reads it.
    bool readLayout(std::string& reason)
    {
        layout = traitsOf(format->name).layout;
        if (layout == nullptr)
            return true;
        topLevel = layout->readTopLevel(source, AttachmentLimit);
        if (topLevel.attachmentBytes > AttachmentLimit) {
            reason = Reason::LargeAttachments;
            return false;
        }
        source.setReadLimit(ReadLimit + topLevel.attachmentBytes);
        return true;
    }

    bool open(std::string& reason)
    {
        AVFormatContext* raw = avformat_alloc_context();
        if (raw == nullptr) {
            reason = Reason::OutOfMemory;
            return false;
        }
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
            reason = openingFailure(opened, source);
            return false;
        }
        context.reset(raw);
        // Where the demuxer stopped reading the header, in case no packet
        // says where the packets begin.
        headerSize = avio_tell(context->pb);
        return true;
    }

    // The streams' packets, analysed where the headers left something out.
    // Failure is not fatal: whatever the headers gave is still true.
    bool analyse(std::string& reason)
    {
        values = containerValues(context.get(), extension);
        analysed = needsStreamInfo(context.get(), values);
        if (analysed) {
            avformat_find_stream_info(context.get(), nullptr);
            values = containerValues(context.get(), extension);
        }
        return inTime(reason);
    }

    // A run of pictures with only one in it is a still picture. The first
    // packet tells where the packets begin, for a bitrate worked out from
    // the file's size.
    bool readPackets(std::string& reason)
    {
        const bool pictures = traitsOf(format->name).has(Pictures);
        const FirstPackets first =
            readFirstPackets(context.get(), source, analysed, pictures, values);
        if (first.position >= 0)
            headerSize = first.position;
        firstPackets = first;
        if (!inTime(reason))
            return false;
        if (pictures && first.count == 1) {
            reason = Reason::StillImage;
            return false;
        }
        return true;
    }

    bool sampleRates(std::string& reason)
    {
        // What the packets read since changed (a stream the analysis did not
        // finish may be filled in by them).
        if (firstPackets.count > 0)
            values = containerValues(context.get(), extension);
        values.docType = topLevel.docType;
        if (layout == nullptr || !layout->measuresOwnRates())
            sampleStreamBytes(context.get(), source, headerSize, values);
        takeStreamEnds(context.get(), analysed, source, values);
        return inTime(reason);
    }

    ProbeResult describeValues()
    {
        takeFirstPackets(firstPackets, values);
        values.headerSize = headerSize > 0 ? headerSize : 0;
        if (restGivesARate(values))
            values.trailerSize = trailingTagBytes(source, values.fileSize);
        if (layout != nullptr)
            layout->takeFigures(source, topLevel, values);
        ProbeResult result = describe(values);
        if (!result.ok() && context->nb_streams > 0)
            result.error = Reason::NoKnownStream;
        return result;
    }

    bool inTime(std::string& reason)
    {
        if (source.expired())
            reason = Reason::TooLong;
        return reason.empty();
    }

    AvSource& source;
    const std::string& name;
    const std::string extension;
    const AVInputFormat* format = nullptr;
    const ContainerLayout* layout = nullptr;
    TopLevel topLevel;
    FormatContext context;
    std::int64_t headerSize = 0;
    bool analysed = false;
    FirstPackets firstPackets;
    ProbeContainer values;
};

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
    return Probe(source, nameHint).run();
}

ProbeResult probeBuffer(const unsigned char* data, std::size_t size, const std::string& nameHint)
{
    if (data == nullptr || size == 0)
        return ProbeResult::failure(Reason::Empty);
    AvSource source(data, size);
    return Probe(source, nameHint).run();
}

} // namespace Zentiq::MediaProbe
