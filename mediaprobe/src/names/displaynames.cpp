// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The names people know containers and codecs by.

#include <zentiq/mediaprobe/mediaprobe.h>

#include <zentiq/conf/formatcodec.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <set>
#include <string>

namespace Zentiq::MediaProbe {

namespace {

struct DisplayName
{
    const char* id;
    const char* name;
};

// Names people use for the containers and codecs met most, where FFmpeg's own
// long names are either technical ("QuickTime / MOV") or long ("MPEG-4 part
// 2"). Format and codec ids share the domain, so an id that is both (flac,
// mp3) has one name for both.
constexpr DisplayName OwnNames[] = {
    // Containers, by the ids formatIdOf() writes.
    {"mp4", "MPEG-4"},
    {"mov", "QuickTime"},
    {"3gp", "3GPP"},
    {"3g2", "3GPP2"},
    {"m4a", "MPEG-4 Audio"},
    {"mj2", "Motion JPEG 2000"},
    {"matroska", "Matroska"},
    {"webm", "WebM"},
    {"ogg", "Ogg"},
    {"avi", "AVI"},
    {"wav", "WAVE"},
    {"w64", "Sony Wave64"},
    {"aiff", "AIFF"},
    {"caf", "Core Audio Format"},
    {"mpegts", "MPEG-TS"},
    {"mpeg", "MPEG-PS"},
    {"asf", "ASF (Windows Media)"},
    {"flv", "Flash Video"},
    {"mxf", "MXF"},
    {"ivf", "IVF"},
    {"wv", "WavPack"},
    {"ape", "Monkey's Audio"},
    {"amr", "AMR"},
    {"rm", "RealMedia"},
    {"dv", "DV"},
    // Video codecs.
    {"h264", "H.264 (AVC)"},
    {"hevc", "H.265 (HEVC)"},
    {"vvc", "H.266 (VVC)"},
    {"mpeg4", "MPEG-4 Part 2"},
    {"mpeg1video", "MPEG-1 Video"},
    {"mpeg2video", "MPEG-2 Video"},
    {"h263", "H.263"},
    {"vp8", "VP8"},
    {"vp9", "VP9"},
    {"av1", "AV1"},
    {"theora", "Theora"},
    {"mjpeg", "Motion JPEG"},
    {"prores", "Apple ProRes"},
    {"dnxhd", "Avid DNxHD"},
    {"ffv1", "FFV1"},
    {"wmv3", "Windows Media Video 9"},
    {"vc1", "VC-1"},
    {"rawvideo", "Uncompressed video"},
    // Audio codecs.
    {"aac", "AAC"},
    {"aac_latm", "AAC (LATM)"},
    {"mp3", "MP3"},
    {"mp2", "MPEG Audio Layer II"},
    {"mp1", "MPEG Audio Layer I"},
    {"opus", "Opus"},
    {"vorbis", "Vorbis"},
    {"flac", "FLAC"},
    {"alac", "Apple Lossless"},
    {"ac3", "AC-3 (Dolby Digital)"},
    {"eac3", "E-AC-3 (Dolby Digital Plus)"},
    {"truehd", "Dolby TrueHD"},
    {"dts", "DTS"},
    {"wmav2", "Windows Media Audio 2"},
    {"amr_nb", "AMR-NB"},
    {"amr_wb", "AMR-WB"},
    {"speex", "Speex"},
    {"wavpack", "WavPack"},
    {"pcm_alaw", "G.711 A-law"},
    {"pcm_mulaw", "G.711 µ-law"},
    // What the reader writes for a stream whose codec FFmpeg could not name.
    {"none", "Unknown"},
};

} // namespace

std::string displayNameOf(const std::string& id)
{
    for (const DisplayName& entry : OwnNames) {
        if (id == entry.id)
            return entry.name;
    }
    // Format and codec ids share one catalogue; where an id is both, the
    // codec's name is the one people know.
    if (const AVCodecDescriptor* codec = avcodec_descriptor_get_by_name(id.c_str())) {
        // Uncompressed sample formats differ only in layout in memory.
        if (std::strncmp(codec->name, "pcm_", 4) == 0)
            return "PCM";
        if (codec->long_name != nullptr)
            return codec->long_name;
    }
    // A demuxer is known by the first of its names ("mov,mp4,m4a,...").
    void* opaque = nullptr;
    while (const AVInputFormat* format = av_demuxer_iterate(&opaque)) {
        const char* comma = std::strchr(format->name, ',');
        const std::size_t length = comma != nullptr ? static_cast<std::size_t>(comma - format->name)
                                                    : std::strlen(format->name);
        if (format->long_name != nullptr && id.size() == length &&
            id.compare(0, length, format->name, length) == 0)
            return format->long_name;
    }
    return id;
}

std::vector<std::pair<std::string, std::string>>
displayNamesOf(const ClientAPI::MediaSourceInfo& info)
{
    std::set<std::string> ids{info.GetFormatId()};
    for (unsigned int index = 0; index < info.GetStreamCount(); ++index) {
        const Core::Property& codec = info.GetStreamCodecInfo(index);
        ids.insert(codec[Conf::IFormatCodec::TAG_CODEC_ID].GetString());
    }
    std::vector<std::pair<std::string, std::string>> names;
    for (const std::string& id : ids)
        names.emplace_back(id, displayNameOf(id));
    return names;
}

} // namespace Zentiq::MediaProbe
