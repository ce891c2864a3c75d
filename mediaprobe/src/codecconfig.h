// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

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

// An H.264 sequence parameter set, found in an avcC record or in Annex B
// start-code form.
PictureConfig h264Config(const std::vector<std::uint8_t>& record);

// An HEVC sequence parameter set, found in an hvcC record or in Annex B form.
PictureConfig hevcConfig(const std::vector<std::uint8_t>& record);

// An MPEG-4 AudioSpecificConfig.
SoundConfig aacConfig(const std::vector<std::uint8_t>& record);

} // namespace Zentiq::MediaProbe
