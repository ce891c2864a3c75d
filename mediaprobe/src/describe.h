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

// The format identifier describe() writes: the container a person would name
// ("mp4", "mov", "webm"), not the demuxer that read it.
std::string formatIdOf(const ProbeContainer& container);

// Microseconds of a "HH:MM:SS.fraction" duration tag; NoValue when the text
// is not such a duration.
std::int64_t parseDurationTag(const std::string& text);

} // namespace Zentiq::MediaProbe
