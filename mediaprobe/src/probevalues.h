// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Zentiq::MediaProbe {

// What the demuxer reported, copied out of FFmpeg's structures without any
// judgement, so the judgement (describe()) can be exercised with values no
// real file would produce.

// The "no value" marker of timestamps and durations; equal to AV_NOPTS_VALUE.
constexpr std::int64_t NoValue = INT64_MIN;

struct ProbeRational
{
    std::int64_t num = 0;
    std::int64_t den = 1;
};

enum class ProbeMediaType
{
    Video,
    Audio,
    Other
};

struct ProbeStream
{
    ProbeMediaType type = ProbeMediaType::Other;
    // FFmpeg's short codec name ("h264", "aac"; "none" when not known).
    std::string codecName;
    // AV_DISPOSITION_ATTACHED_PIC: cover art rather than a moving picture.
    bool attachedPicture = false;

    std::int64_t width = 0;
    std::int64_t height = 0;
    ProbeRational averageFrameRate{0, 0};
    ProbeRational realFrameRate{0, 0};
    ProbeRational sampleAspect{0, 1};

    // MPEG-2 video's own timing, from the packets read while analysing: its
    // sequence header's rate, and of its frame pictures seen, how many
    // repeat their first field (soft pulldown) and how many hold a single
    // instant. All zero for other codecs.
    ProbeRational sequenceFrameRate{0, 0};
    bool progressiveSequence = false;
    std::int64_t framePictures = 0;
    std::int64_t repeatedFirstFields = 0;
    std::int64_t progressiveFrames = 0;

    // Channel count and av_channel_layout_describe()'s text for it.
    std::int64_t channels = 0;
    std::string layoutName;
    std::int64_t sampleRate = 0;
    // Bits per sample of one channel where the codec spends a fixed number
    // (PCM and the like), which makes the bitrate a product; 0 otherwise.
    std::int64_t bitsPerSample = 0;

    std::int64_t bitRate = 0;
    // Bytes of one block, for codecs coded in blocks of a fixed size (WAVE's
    // ADPCM); 0 otherwise.
    std::int64_t blockAlign = 0;
    // Of a transport or program stream, the bytes of this stream's packets
    // that begin within the stretch of the file sampled for its rates
    // (ProbeContainer::sampleSpan); 0 elsewhere.
    std::int64_t sampledBytes = 0;
    // The frames the container's own layout stamps for this stream (Matroska's
    // blocks), counted over the whole file, and the microseconds from the
    // first one's time to the last one's; 0 where they were not counted.
    std::int64_t countedFrames = 0;
    std::int64_t countedSpan = 0;
    // The bytes of this stream's frames in the stretches of the file its
    // layout was walked in (all of it where small), and the microseconds
    // their times span there; 0 where none were walked.
    std::int64_t layoutBytes = 0;
    std::int64_t layoutMicroseconds = 0;
    // The packets the demuxer's index holds for this stream (MP4's sample
    // tables and the fragments it read).
    std::int64_t indexedPackets = 0;
    // The container holds no packet of this stream: it has no rate, and no
    // length beyond none.
    bool empty = false;
    // The sizes of the packets the container's own index lists for this
    // stream, added up; 0 where it lists none.
    std::int64_t indexBytes = 0;
    // The time those packets' own timestamps span, in microseconds; 0 where
    // none were sampled, -1 where their timestamps told no time.
    std::int64_t sampledMicroseconds = 0;
    // In timeBase units; NoValue when the container does not say.
    std::int64_t duration = NoValue;
    ProbeRational timeBase{0, 1};
    // In timeBase units; NoValue when not known.
    std::int64_t startTime = NoValue;
    // In a chained Ogg file, where this stream ends within its chain (its
    // last granule position, in timeBase units): the demuxer's duration runs
    // on into the next chain's. NoValue elsewhere.
    std::int64_t chainEnd = NoValue;

    std::map<std::string, std::string> tags;
    // The container's own number for the stream (MP4's track ID); 0 when it
    // has none.
    std::int64_t trackId = 0;

    // The codec's own configuration record (avcC, hvcC, AudioSpecificConfig
    // and the like), as the container carries it; empty when there is none.
    std::vector<std::uint8_t> codecConfig;
    // Degrees the picture is turned for display, counter-clockwise, as the
    // container's display matrix says; 0 when it says nothing.
    double rotation = 0;
};

struct ProbeContainer
{
    // The demuxer's short name ("mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm").
    std::string formatName;
    // The file's extension, lower case, without the dot; empty for a buffer.
    std::string extension;
    std::map<std::string, std::string> tags;
    // Matroska's EBML DocType ("webm", "matroska"); empty for other formats.
    std::string docType;
    // Microseconds; NoValue when not known.
    std::int64_t duration = NoValue;
    // The file's size in bytes, and the bytes before its first packet
    // (headers, attachments, tags); 0 when not known.
    std::int64_t fileSize = 0;
    std::int64_t headerSize = 0;
    // Of the bytes from there to the end, those that are packets, where the
    // container's own layout tells them (less its page or frame headers);
    // 0 when it does not.
    std::int64_t packetBytes = 0;
    // The bytes of the tags after the packets (APEv2, ID3v1), where the
    // file's rest is wanted; 0 otherwise.
    std::int64_t trailerSize = 0;
    // The bytes of the stretch of a transport or program stream whose
    // packets were counted for its streams' rates; 0 when none was.
    std::int64_t sampleSpan = 0;
    // Whether that stretch was all the file's packets.
    bool sampledWhole = false;
    // Of a transport stream, the bytes of null packets within that stretch.
    std::int64_t samplePadding = 0;
    std::vector<ProbeStream> streams;
};

} // namespace Zentiq::MediaProbe
