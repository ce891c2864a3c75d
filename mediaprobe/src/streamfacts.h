// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

namespace Zentiq::MediaProbe {

// What describe() takes a stream's values to be, and the arithmetic on the
// file's numbers it needs: these come from the file and can be any int64.

__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;

// Whether describe() shows the stream at all: a video that is not cover art,
// or an audio stream.
bool isShownStream(const ProbeStream& stream);

// Whether describe() finds each value of a stream known, and writes it, rather
// than leaving it out for "Unknown". The reader asks the same of what the
// headers gave before it decides whether to analyse the streams' packets.
bool codecKnown(const ProbeStream& stream);
bool frameSizeKnown(const ProbeStream& stream);
bool frameRateKnown(const ProbeStream& stream);
bool channelsKnown(const ProbeStream& stream);
bool sampleRateKnown(const ProbeStream& stream);
bool durationKnown(const ProbeStream& stream, const ProbeContainer& container);

// The stream's duration in microseconds, from its own, its chain's or its
// tags' before the container's; NoValue when none is known.
std::int64_t streamDuration(const ProbeStream& stream, const ProbeContainer& container);

// The frame rate shown: the average, else the demuxer's base rate; null when
// neither is one a camera could have.
const ProbeRational* frameRateOf(const ProbeStream& stream);
bool isShowableRate(const ProbeRational& rate);

// A duration the Matroska statistics tags give, in microseconds; 0 when none.
std::int64_t taggedDuration(const ProbeStream& stream);

// Microseconds of a "HH:MM:SS.fraction" duration tag; NoValue when the text
// is not such a duration.
std::int64_t parseDurationTag(const std::string& text);

// duration * timeBase in microseconds, rounded to nearest; NoValue when it
// does not fit 64 bits or there is no duration to convert.
std::int64_t microseconds(std::int64_t duration, const ProbeRational& timeBase);

bool isPositive(const ProbeRational& ratio);
bool startsWith(const std::string& text, const char* prefix);
bool isOneOf(const std::string& text, std::initializer_list<const char*> choices);
// Tags are kept under their keys in tagkeys.h, whatever key the file used.
const std::string* tagOf(const std::map<std::string, std::string>& tags, const char* key);
// A positive decimal integer with nothing around it; 0 for anything else.
std::int64_t parsePositive(const std::string& text);

} // namespace Zentiq::MediaProbe
