#include <zentiq/mediaprobe/mediaprobe.h>

#include <zentiq/core/localizationcatalogue.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <cstring>
#include <string>

namespace Zentiq::MediaProbe {

namespace {

const char* const Domain = "core";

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

void registerDisplayNames()
{
    using Core::LocalizationCatalogue::Insert;

    // FFmpeg's long names first, so our own below replace them where we have one.
    void* opaque = nullptr;
    while (const AVInputFormat* format = av_demuxer_iterate(&opaque)) {
        if (format->long_name == nullptr)
            continue;
        const std::string name = format->name;
        Insert(Domain, name.substr(0, name.find(',')), format->long_name);
    }
    for (const AVCodecDescriptor* codec = avcodec_descriptor_next(nullptr); codec != nullptr;
         codec = avcodec_descriptor_next(codec)) {
        if (codec->long_name == nullptr)
            continue;
        // Uncompressed sample formats differ only in layout in memory.
        if (std::strncmp(codec->name, "pcm_", 4) == 0)
            Insert(Domain, codec->name, "PCM");
        else
            Insert(Domain, codec->name, codec->long_name);
    }
    for (const DisplayName& entry : OwnNames)
        Insert(Domain, entry.id, entry.name);
}

void setFFmpegLogging(bool enabled)
{
    av_log_set_level(enabled ? AV_LOG_INFO : AV_LOG_QUIET);
}

} // namespace Zentiq::MediaProbe
