// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/conf/formatcodecaudio.h>
#include <zentiq/conf/formatcodecvideo.h>

namespace Zentiq::Conf {

// Gives the tree keys their text and defines the codec interfaces' destructors.
const std::string IFormatCodec::TAG_CODEC_ID = "codec_id";
const std::string IFormatCodec::TAG_BITRATE = "bitrate";

// VideoSettings::LoadFromProperty looks values up by the size and aspect keys below. An absent key
// reads as an empty node, so a writer using another spelling causes no error: the value just
// counts as missing.
const std::string IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO = "video";
const std::string IFormatCodecVideo::TAG_WIDTH = "width";
const std::string IFormatCodecVideo::TAG_HEIGHT = "height";
const std::string IFormatCodecVideo::TAG_FPS = "fps";
const std::string IFormatCodecVideo::TAG_SAMPLE_ASPECT = "sample_aspect";
const std::string IFormatCodecVideo::TAG_DISPLAY_ASPECT = "display_aspect";

const std::string IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO = "audio";
const std::string IFormatCodecAudio::TAG_LAYOUT = "channel_layout";
const std::string IFormatCodecAudio::TAG_SAMPLE_RATE = "sample_rate";

// Protected in the headers, so an interface pointer cannot be deleted directly.
IFormatCodec::~IFormatCodec() = default;
IFormatCodecVideo::~IFormatCodecVideo() = default;
IFormatCodecAudio::~IFormatCodecAudio() = default;

} // namespace Zentiq::Conf
