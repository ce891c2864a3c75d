// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstddef>
#include <string>

namespace Zentiq::MediaProbe {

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
    // With the stretches sampled, a stream's rate is its own bytes (its share
    // of the stretches, of the file's) over its own duration: the streams
    // need not last equally long, nor the multiplex carry one program alone.
    RateFromOwnShare = 1u << 15,
    // Its layout tells its packets' bytes from its own: Ogg's pages, IVF's
    // frame headers.
    OggPages = 1u << 16,
    IvfFrames = 1u << 17,
    // Its stream header counts the samples, where the demuxer's duration
    // is an estimate (Musepack SV8).
    MusepackHeader = 1u << 18,
    // RealMedia's properties header counts the packets.
    RealMediaProperties = 1u << 19,
    // Sampled only where the stretch is the whole file: moved by byte, its
    // demuxer reads on far past the stretch before it returns a packet.
    SampledWhole = 1u << 20,
    // FLAC's stream information counts its samples, or else its last frame
    // numbers them.
    FlacFrames = 1u << 21,
    // Its index lists every packet with its size (AVI's idx1 and OpenDML
    // indexes), read with the header.
    RateFromIndex = 1u << 22,
    // Moved to a byte position only by time: its byte seek reads the new
    // place as the continuation of the packet it was in.
    SeeksByTime = 1u << 7,
    // Fixed-size transport packets, some of which may be null padding.
    NullPadding = 1u << 8,
    // The rate it gives MPEG-1/2 video is the sequence header's ceiling.
    MpegRateIsCeiling = 1u << 9,
    // Vorbis's declared rate is the encoder's nominal setting.
    NominalVorbisRate = 1u << 10,
    // Files may be chains of streams one after the other.
    Chains = 1u << 11,
    // Matroska's EBML layout: a DocType, and attachments in the header.
    EbmlLayout = 1u << 12,
    // One demuxer for the ISO family (MP4, QuickTime, 3GP, ...), told apart
    // by the file's brand.
    IsoBrands = 1u << 13,
    // One demuxer for the three MPEG audio layers.
    MpegAudioLayers = 1u << 14,
};

struct FormatTraits
{
    // The demuxer's name as FFmpeg gives it; "*suffix" stands for every
    // demuxer whose name ends so.
    const char* demuxer;
    unsigned traits;

    bool has(FormatTrait trait) const { return (traits & trait) != 0; }
};

// The traits of a demuxer by its name: none for one the table does not name.
const FormatTraits& traitsOf(const std::string& demuxer);

// The table itself, for its test.
const FormatTraits* formatTraitsBegin();
const FormatTraits* formatTraitsEnd();

} // namespace Zentiq::MediaProbe
