// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/clientapi/MediaSourceInfo.h>
#include <zentiq/conf/formatcodec.h>
#include <zentiq/conf/formatcodecaudio.h>
#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/core/property.h>

#include <initializer_list>
#include <string>

// Media descriptions written by hand, for the tests, the benchmarks and the
// fuzzers: `using namespace ZentiqTest::Descriptions;` brings the names a
// description is written in and the stream builders below.
namespace ZentiqTest::Descriptions {

using Zentiq::ClientAPI::MediaSourceInfo;
using Zentiq::Conf::IFormatCodec;
using Zentiq::Conf::IFormatCodecAudio;
using Zentiq::Conf::IFormatCodecVideo;
using Zentiq::Core::Property;

// A stream of kind holding values in their order; Property::Set replaces a
// value of the same name given twice.
Property stream(const std::string& kind, std::initializer_list<Property> values);
Property video(std::initializer_list<Property> values);
Property audio(std::initializer_list<Property> values);

} // namespace ZentiqTest::Descriptions
