// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "bitrates.h"
#include "names/formatnames.h"
#include "probevalues.h"
#include "streamfacts.h"

#include <zentiq/mediaprobe/proberesult.h>

namespace Zentiq::MediaProbe {

// The description of what the demuxer reported: one tree per video and audio
// stream, in the container's order. Values that cannot be honest (no rate, a
// size beyond int, an impossible channel count, an unknown duration) are left
// out rather than guessed, so the dialog shows "Unknown" for them. Fails with
// "No audio or video stream" when nothing is left to show. The judgement of
// each value is in the headers included above, which its callers use too.
ProbeResult describe(const ProbeContainer& container);

} // namespace Zentiq::MediaProbe
