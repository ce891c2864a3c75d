// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "codecs/codecconfig.h"
#include "probevalues.h"

#include <cstdint>
#include <vector>

struct AVFormatContext;

namespace Zentiq::MediaProbe {

class AvSource;

// Whether the headers alone left out something the dialog shows, judged as
// describe() judges it. Stream info means reading (and for some codecs
// decoding) packets, which costs more than everything else put together, so
// it is done only when it can add something.
bool needsStreamInfo(const AVFormatContext* context, const ProbeContainer& headers);

// What the first packets after the analysis said.
struct FirstPackets
{
    // Where the first one begins; -1 when none was read or it did not say.
    std::int64_t position = -1;
    int count = 0;
    // MPEG-2 video's timing, by stream; empty where none was looked for.
    std::vector<Mpeg2Timing> timings;
    // The shown frame of the streams whose frames' headers say it (DNxHD),
    // by stream; zero where none was read.
    std::vector<PictureConfig> shownFrames;
};

// Reads the first packets where they can tell something the headers did not:
// of a run of pictures, whether there is more than one; of MPEG-2 video, the
// soft pulldown only its pictures' headers state; of DNxHD, the shown frame
// its first frame's header states; and where a bitrate is
// missing, where the packets begin, for a rate from the file's size. They are
// read within bounds of their own: what they need beyond what the analysis
// read already (the pictures excepted) counts as no packet.
FirstPackets readFirstPackets(AVFormatContext* context, AvSource& source, bool analysed,
                              bool pictures, const ProbeContainer& values);

// What the first packets said into the streams they were read from.
void takeFirstPackets(const FirstPackets& first, ProbeContainer& values);

} // namespace Zentiq::MediaProbe
