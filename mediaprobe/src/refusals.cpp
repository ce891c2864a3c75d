// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The files the reader does not hand to a demuxer, and why a demuxer could
// not open one.

#include "refusals.h"

#include "avsource.h"
#include "formattraits.h"
#include "names/formatnames.h"

#include <zentiq/mediafile/reasons.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <string_view>

namespace Zentiq::MediaProbe {

namespace {

// Picture formats with no signature of their own, which only their names
// tell: FFmpeg knows them by name alone, in its image demuxer, and where that
// demuxer is not built in (the minimal FFmpeg) the name is all there is.
bool isSignaturelessPictureName(const std::string& extension)
{
    static const std::initializer_list<const char*> names = {"tga", "vda", "icb", "vst"};
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return extension == name; });
}

// The lists of other files, by the marks FFmpeg's own probes for them look
// for, where this build of FFmpeg leaves their demuxers out
// (cmake/FFmpeg.cmake's minimal one). The score is the one their probe would
// give, so a file that FFmpeg with the demuxer would take for a list is still
// refused for what it is, not as an unknown format or as the container its
// extension names.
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

// Whether some demuxer's probe finds its format in the bytes alone, the
// file's name aside.
bool recognisedByContent(AVIOContext* io)
{
    if (avio_seek(io, 0, SEEK_SET) < 0)
        return true;
    const AVInputFormat* format = nullptr;
    const int score = av_probe_input_buffer2(io, &format, nullptr, nullptr, 0, 1 << 20);
    avio_seek(io, 0, SEEK_SET);
    return score >= 0 && format != nullptr;
}

std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Why a file whose headers outgrew the read limit is not described.
std::string readLimitReached(const AvSource& source)
{
    return Reason::withDetail(Reason::LargeHeaders,
                              std::to_string(source.readLimitBytes() >> 20) + " MiB");
}

} // namespace

std::string refusalBeforeOpening(AVIOContext* io, const AVInputFormat* format, int score,
                                 const std::string& name)
{
    const bool found = score >= 0 && format != nullptr;
    if ((found ? score : 0) < AVPROBE_SCORE_MAX &&
        listOfOtherResourcesScore(io) >= std::max(found ? score : 0, 1))
        return Reason::ListOfOtherFiles;
    if (!found)
        return isSignaturelessPictureName(extensionOf(name)) ? Reason::StillImage
                                                             : Reason::NotMedia;
    const FormatTraits& traits = traitsOf(format->name);
    if (score <= AVPROBE_SCORE_RETRY && traits.has(BareStream))
        return Reason::NotMedia;
    // A demuxer that probes gets a score from the extension alone; bytes no
    // probe knows (a web page saved under a video's name) are no container.
    if (score <= AVPROBE_SCORE_RETRY && !recognisedByContent(io))
        return Reason::NotMedia;
    if (traits.has(NamesOtherFiles))
        return Reason::ListOfOtherFiles;
    // The image demuxer would open the picture by its name; it is a picture
    // either way.
    if (traits.has(PictureByName))
        return Reason::StillImage;
    return std::string();
}

std::string openingFailure(int code, const AvSource& source)
{
    if (source.expired() || code == AVERROR_EXIT)
        return Reason::TooLong;
    if (code == AVERROR(EPERM))
        return Reason::RefersToOtherFiles;
    if (source.limitReached())
        return readLimitReached(source);
    // Demuxers give ENOMEM both when memory runs out and when a header asks
    // for an absurd amount, or for more streams than are allowed.
    if (code == AVERROR(ENOMEM))
        return Reason::TooManyStreams;
    return Reason::withDetail(Reason::Damaged, errorText(code));
}

} // namespace Zentiq::MediaProbe
