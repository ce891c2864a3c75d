// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

#include <zentiq/mediaprobe/proberesult.h>

#include <string>

namespace Zentiq::MediaProbe {

// The description of what the demuxer reported: one tree per video and audio
// stream, in the container's order. Values that cannot be honest (no rate, a
// size beyond int, an impossible channel count, an unknown duration) are left
// out rather than guessed, so the dialog shows "Unknown" for them. Fails with
// "No audio or video stream" when nothing is left to show.
ProbeResult describe(const ProbeContainer& container);

// Whether describe() finds each value of a stream known, and writes it, rather
// than leaving it out for "Unknown". The reader asks the same of what the
// headers gave before it decides whether to analyse the streams' packets.
// Whether describe() shows the stream at all: a video that is not cover art,
// or an audio stream.
bool isShownStream(const ProbeStream& stream);

bool codecKnown(const ProbeStream& stream);
bool frameSizeKnown(const ProbeStream& stream);
bool frameRateKnown(const ProbeStream& stream);
bool channelsKnown(const ProbeStream& stream);
bool sampleRateKnown(const ProbeStream& stream);
bool durationKnown(const ProbeStream& stream, const ProbeContainer& container);
bool bitRateKnown(const ProbeStream& stream);

// Whether a video stream of this demuxer that declares no rate gets one from
// stretches of the file that the reader samples (ProbeStream::sampledBytes):
// multiplexes whose streams interleave finely, where what the file carries
// besides the packets is more than the few bytes a remainder could ignore.
bool ratesFromSampledStretches(const std::string& formatName);

// The format identifier describe() writes: the container a person would name
// ("mp4", "mov", "webm"), not the demuxer that read it.
std::string formatIdOf(const ProbeContainer& container);

// Microseconds of a "HH:MM:SS.fraction" duration tag; NoValue when the text
// is not such a duration.
std::int64_t parseDurationTag(const std::string& text);

} // namespace Zentiq::MediaProbe
