// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

struct AVFormatContext;

namespace Zentiq::MediaProbe {

class AvSource;

// Where the demuxer's durations are spans of the timestamps it found near the
// file's end (MPEG-TS and -PS, once analysed), each sound ends where its last
// packet does: its last PES holds several frames, whose length the span leaves
// out. Reads the file's last 256 KiB again, within what the source still allows.
void takeStreamEnds(AVFormatContext* context, bool analysed, AvSource& source,
                    ProbeContainer& values);

} // namespace Zentiq::MediaProbe
