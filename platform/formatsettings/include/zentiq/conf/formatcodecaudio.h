// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/conf/formatcodec.h>

namespace Zentiq::Conf {

class ZENTIQ_FORMATSETTINGS_EXPORT IFormatCodecAudio : public IFormatCodec
{
public:
    static const std::string TAG_FORMAT_CODEC_AUDIO; // the name of an audio stream's tree
    // string: a layout name that LayoutRecord::Find knows ("5.1", "3 channels")
    static const std::string TAG_LAYOUT;
    static const std::string TAG_SAMPLE_RATE; // int64: samples per second

protected:
    ~IFormatCodecAudio() override;
};

} // namespace Zentiq::Conf
