// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <map>
#include <string>

struct AVDictionary;

namespace Zentiq::MediaProbe {

// The tags the reader takes from a file, each kept under one key whatever key
// its writer used for it, so describe() finds a value with a single lookup.
namespace TagKey {
// A stream's duration, "HH:MM:SS.fraction", as Matroska muxers write it.
constexpr const char* Duration = "DURATION";
// A stream's bits per second.
constexpr const char* BitRate = "BPS";
// Statistics a Matroska muxer writes at the end: a track's frames and bytes.
constexpr const char* FrameCount = "NUMBER_OF_FRAMES";
constexpr const char* ByteCount = "NUMBER_OF_BYTES";
// An ISO file's major brand ("isom", "qt  ", "M4A ").
constexpr const char* MajorBrand = "major_brand";
} // namespace TagKey

// The tags of a stream's or a file's FFmpeg dictionary that the reader takes,
// under the keys above.
std::map<std::string, std::string> streamTagsOf(const AVDictionary* metadata);
std::map<std::string, std::string> containerTagsOf(const AVDictionary* metadata);

} // namespace Zentiq::MediaProbe
