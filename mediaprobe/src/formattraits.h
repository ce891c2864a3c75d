// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstddef>
#include <string>

namespace Zentiq::MediaProbe {

class ContainerLayout;

// What the reader knows of a demuxer beyond what FFmpeg reports through it:
// how far its findings are to be trusted, and where the figures it leaves out
// are to be found. Every rule that depends on which demuxer read a file asks
// this table rather than naming the demuxer itself.
enum FormatTrait : unsigned
{
    // A bare elementary stream, recognised by patterns in the content rather
    // than by a signature: a weak match is a guess.
    BareStream = 1u << 0,
    // Its frame rate is an option's default, not anything the file says.
    DefaultRate = 1u << 1,
    // A run of pictures in one file, which is video only with more than one.
    Pictures = 1u << 2,
    // Recognises a picture by its name and opens it by that name.
    PictureByName = 1u << 3,
    // Reads other files or URLs the file names, or runs what it names.
    NamesOtherFiles = 1u << 4,
    // One stream without a declared rate has the rest of the file's bytes:
    // the container's own overhead is a few bytes a packet.
    RateFromFileRest = 1u << 5,
    // A video rate from the packets' share of sampled stretches: the streams
    // interleave finely and the container's overhead is too much to ignore.
    RateFromSampledStretches = 1u << 6,
    // With the stretches sampled, a stream's rate is its own bytes over its
    // own duration: the streams need not last equally long, nor the
    // multiplex carry one program alone.
    RateFromOwnShare = 1u << 7,
    // Sampled only where the stretch is the whole file: moved by byte, its
    // demuxer reads on far past the stretch before it returns a packet.
    SampledWhole = 1u << 8,
    // Its index lists every packet with its size (AVI's idx1 and OpenDML
    // indexes), read with the header.
    RateFromIndex = 1u << 9,
    // Moved to a byte position only by time: its byte seek reads the new
    // place as the continuation of the packet it was in.
    SeeksByTime = 1u << 10,
    // Fixed-size transport packets, some of which may be null padding.
    NullPadding = 1u << 11,
    // The rate it gives MPEG-1/2 video is the sequence header's ceiling.
    MpegRateIsCeiling = 1u << 12,
    // Vorbis's declared rate is the encoder's nominal setting.
    NominalVorbisRate = 1u << 13,
    // One demuxer for the three MPEG audio layers, told apart by the codec.
    MpegAudioLayers = 1u << 14,
};

struct FormatTraits
{
    // The demuxer's name as FFmpeg gives it; "*suffix" stands for every
    // demuxer whose name ends so.
    const char* demuxer;
    unsigned traits;
    // What its container's own structure adds; null for none.
    const ContainerLayout* layout = nullptr;

    bool has(FormatTrait trait) const { return (traits & trait) != 0; }
};

// The traits of a demuxer by its name: none for one the table does not name.
const FormatTraits& traitsOf(const std::string& demuxer);

// The table itself, for its test.
const FormatTraits* formatTraitsBegin();
const FormatTraits* formatTraitsEnd();

} // namespace Zentiq::MediaProbe
