// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The table of what the reader knows of each demuxer.

#include "formattraits.h"

#include "containers/avi.h"
#include "containers/flac.h"
#include "containers/ivf.h"
#include "containers/matroska.h"
#include "containers/mp4.h"
#include "containers/mpegts.h"
#include "containers/musepack.h"
#include "containers/ogg.h"
#include "containers/realmedia.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Zentiq::MediaProbe {

namespace {

// Maps a demuxer's name to the flags that tell the rest of the probe how to treat its files. Other
// code asks traitsOf() and tests flags instead of comparing names: streamValues() reads the index
// only under RateFromIndex, and formatIdOf() picks its family rules by IsoBrands, EbmlLayout or
// MpegAudioLayers. The table is constant, so lookups share no changing state.
constexpr unsigned Bare = BareStream;
constexpr unsigned BareAtDefaultRate = BareStream | DefaultRate;

constexpr FormatTraits Table[] = {
    // Bare video streams. Raw MPEG-1/2 and MPEG-4 Part 2 carry their rate in
    // their sequence headers; the others' is the demuxer's option.
    {"h261", BareAtDefaultRate},
    {"h263", BareAtDefaultRate},
    {"h264", BareAtDefaultRate},
    {"hevc", BareAtDefaultRate},
    {"vvc", BareAtDefaultRate},
    {"mjpeg", BareAtDefaultRate},
    {"cavsvideo", BareAtDefaultRate},
    {"avs2", BareAtDefaultRate},
    {"avs3", BareAtDefaultRate},
    {"vc1", BareAtDefaultRate},
    {"dirac", BareAtDefaultRate},
    {"obu", BareAtDefaultRate},
    {"av1", BareAtDefaultRate},
    {"m4v", Bare},
    {"mpegvideo", Bare},
    {"mjpeg_2000", DefaultRate},
    // Bare audio streams.
    {"loas", Bare},
    {"aac", Bare},
    {"ac3", Bare},
    {"eac3", Bare},
    {"dts", Bare},
    {"truehd", Bare},
    {"mlp", Bare},
    {"g729", Bare},
    {"gsm", Bare},
    // Pictures.
    {"*_pipe", Pictures | DefaultRate},
    {"image2", PictureByName},
    // Playlists, manifests, session descriptions, scripts.
    {"hls", NamesOtherFiles},
    {"applehttp", NamesOtherFiles},
    {"concat", NamesOtherFiles},
    {"ffconcat", NamesOtherFiles},
    {"dash", NamesOtherFiles},
    {"imf", NamesOtherFiles},
    {"sdp", NamesOtherFiles},
    {"rtsp", NamesOtherFiles},
    {"rtp", NamesOtherFiles},
    {"sap", NamesOtherFiles},
    {"avisynth", NamesOtherFiles},
    {"vapoursynth", NamesOtherFiles},
    {"webm_dash_manifest", NamesOtherFiles},
    // Multiplexes whose bitrates are worked out from the file.
    {"mpegts", RateFromSampledStretches | RateFromOwnShare | NullPadding | MpegRateIsCeiling,
     &mpegTsLayout},
    {"mpeg", RateFromSampledStretches | MpegRateIsCeiling},
    {"asf", RateFromSampledStretches | SeeksByTime},
    {"flv", RateFromSampledStretches | RateFromOwnShare | SampledWhole},
    {"avi", RateFromIndex, &aviLayout},
    {"ogg", RateFromSampledStretches | RateFromFileRest | NominalVorbisRate, &oggLayout},
    {"mxf", RateFromFileRest | MpegRateIsCeiling},
    // Matroska's rates where the rest gives none come from its blocks.
    {"matroska,webm", RateFromFileRest, &matroskaLayout},
    {"flac", RateFromFileRest, &flacLayout},
    {"ivf", RateFromFileRest, &ivfLayout},
    {"wv", RateFromFileRest},
    // Containers of a few bytes a frame or none: GIF's frame headers, Y4M's
    // "FRAME", TTA's and CAF's tables in their headers.
    {"gif", RateFromFileRest},
    {"yuv4mpegpipe", RateFromFileRest},
    {"tta", RateFromFileRest},
    {"caf", RateFromFileRest},
    {"mpc", RateFromFileRest},
    {"mpc8", RateFromFileRest, &musepackLayout},
    {"rm", 0, &realMediaLayout},
    // Families one demuxer reads.
    {"mov,mp4,m4a,3gp,3g2,mj2", 0, &mp4Layout},
    {"mp3", MpegAudioLayers},
};

bool matches(const FormatTraits& entry, const std::string& demuxer)
{
    if (entry.demuxer[0] != '*')
        return demuxer == entry.demuxer;
    // The length leaves out the star. For "*_pipe" it is 5, so "png_pipe" is compared from offset
    // 3; a bare "_pipe" fails, as something must stand before the ending.
    const std::size_t length = std::strlen(entry.demuxer + 1);
    return demuxer.size() > length &&
           demuxer.compare(demuxer.size() - length, length, entry.demuxer + 1) == 0;
}

} // namespace

const FormatTraits& traitsOf(const std::string& demuxer)
{
    static constexpr FormatTraits None{"", 0, nullptr};
    const auto found =
        std::find_if(std::begin(Table), std::end(Table),
                     [&](const FormatTraits& entry) { return matches(entry, demuxer); });
    return found != std::end(Table) ? *found : None;
}

// With formatTraitsEnd() this gives a half-open range over the rows, wildcard row included; the
// end pointer must not be read through.
const FormatTraits* formatTraitsBegin()
{
    return std::begin(Table);
}

const FormatTraits* formatTraitsEnd()
{
    return std::end(Table);
}

} // namespace Zentiq::MediaProbe
