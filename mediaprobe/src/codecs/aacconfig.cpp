// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// MPEG-4 AudioSpecificConfig read for its channels and sample rate.

#include "codecs/bitreader.h"
#include "codecs/codecconfig.h"

#include <iterator>

namespace Zentiq::MediaProbe {

namespace {

std::uint64_t audioObjectType(BitReader& reader)
{
    const std::uint64_t type = reader.bits(5);
    return type == 31 ? 32 + reader.bits(6) : type;
}

std::int64_t samplingFrequency(BitReader& reader)
{
    static constexpr std::int64_t rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                             22050, 16000, 12000, 11025, 8000,  7350};
    const std::uint64_t index = reader.bits(4);
    if (index == 15)
        return std::int64_t(reader.bits(24));
    return index < std::size(rates) ? rates[index] : 0;
}

} // namespace

SoundConfig aacConfig(const Bytes& record)
{
    BitReader reader(record);
    std::uint64_t type = audioObjectType(reader);
    std::int64_t rate = samplingFrequency(reader);
    const std::uint64_t channelConfig = reader.bits(4);
    // Explicit SBR or parametric stereo: the decoder runs at the extension's rate.
    const bool parametricStereo = type == 29;
    if (type == 5 || type == 29) {
        rate = samplingFrequency(reader);
        type = audioObjectType(reader);
    }
    if (!reader.ok() || type == 0)
        return {};
    // 0 means a program config element, which this leaves to the container.
    static constexpr std::int64_t channelCounts[] = {0, 1, 2, 3, 4, 5, 6, 8, 0, 0, 0, 7, 8, 24, 8};
    SoundConfig sound;
    sound.sampleRate = rate;
    sound.channels = channelConfig < std::size(channelCounts) ? channelCounts[channelConfig] : 0;
    if (parametricStereo && sound.channels == 1)
        sound.channels = 2;
    return sound;
}

} // namespace Zentiq::MediaProbe
