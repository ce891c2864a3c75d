// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zentiq::MediaProbe {

// What a codec's own configuration record says of its stream, read without
// decoding anything. A container's header is written by the muxer and can be
// rewritten by any tool; the configuration is what the decoder will use, so
// where both speak, the configuration is the truth.

struct PictureConfig
{
    // The displayed (cropped) frame; 0 when the record does not say.
    std::int64_t width = 0;
    std::int64_t height = 0;
    // Frames a second from the sequence's own timing; 0/0 when it has none.
    std::int64_t rateNum = 0;
    std::int64_t rateDen = 0;
};

struct SoundConfig
{
    // 0 when the record does not say, or says what the decoder may change
    // (see the definitions).
    std::int64_t channels = 0;
    std::int64_t sampleRate = 0;
};

// MPEG-2 video's timing as its own headers give it, over the packets read so
// far: the sequence header's rate, and of the frame pictures, how many repeat
// their first field (soft pulldown) and how many hold one instant
// (progressive_frame).
struct Mpeg2Timing
{
    std::int64_t rateNum = 0;
    std::int64_t rateDen = 0;
    bool progressiveSequence = false;
    std::int64_t framePictures = 0;
    std::int64_t repeatedFirstFields = 0;
    std::int64_t progressiveFrames = 0;
};

// Adds what one packet's sequence headers and picture coding extensions say.
void addMpeg2Packet(const std::uint8_t* data, std::size_t size, Mpeg2Timing& timing);

// An H.264 sequence parameter set, found in an avcC record or in Annex B
// start-code form.
PictureConfig h264Config(const std::vector<std::uint8_t>& record);

// An HEVC sequence parameter set, found in an hvcC record or in Annex B form;
// the rate from its timing, or where it has none, from the video parameter
// set's.
PictureConfig hevcConfig(const std::vector<std::uint8_t>& record);

// An AV1 sequence header, in an AV1CodecConfigurationRecord or among OBUs
// that carry their sizes (what the demuxers of bare OBUs, in either of their
// forms, extract from the stream); the rate is its timing info's where the
// pictures are equally spaced.
PictureConfig av1Config(const std::vector<std::uint8_t>& record);

// The frame a DNxHD (or DNxHR) frame's header says is shown: containers
// state the coded one (1088 lines of a 1080 picture, in MXF's stored size).
PictureConfig dnxhdPicture(const std::uint8_t* data, std::size_t size);

// An MPEG-4 AudioSpecificConfig.
SoundConfig aacConfig(const std::vector<std::uint8_t>& record);

} // namespace Zentiq::MediaProbe
