// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// MPEG-2 video's sequence headers and picture coding extensions, counted for
// its film rate.

#include "codecs/codecconfig.h"

namespace Zentiq::MediaProbe {

void addMpeg2Packet(const std::uint8_t* data, std::size_t size, Mpeg2Timing& timing)
{
    // frame_rate_code 1 to 8.
    static const std::int64_t rates[][2] = {{24000, 1001}, {24, 1}, {25, 1},       {30000, 1001},
                                            {30, 1},       {50, 1}, {60000, 1001}, {60, 1}};
    std::int64_t codeNum = 0;
    std::int64_t codeDen = 0;
    for (std::size_t i = 0; i + 3 < size; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        const std::uint8_t code = data[i + 3];
        const std::uint8_t* body = data + i + 4;
        const std::size_t left = size - i - 4;
        if (code == 0xB3 && left >= 4) {
            const int rateCode = body[3] & 0x0f;
            if (rateCode >= 1 && rateCode <= 8) {
                codeNum = rates[rateCode - 1][0];
                codeDen = rates[rateCode - 1][1];
                timing.rateNum = codeNum;
                timing.rateDen = codeDen;
            }
        } else if (code == 0xB5 && left >= 6 && (body[0] >> 4) == 1) {
            // Sequence extension: the rate's extension factors the header's.
            timing.progressiveSequence = (body[1] & 0x08) != 0;
            if (codeNum > 0) {
                timing.rateNum = codeNum * (((body[5] >> 5) & 0x03) + 1);
                timing.rateDen = codeDen * ((body[5] & 0x1f) + 1);
            }
        } else if (code == 0xB5 && left >= 5 && (body[0] >> 4) == 8) {
            // Picture coding extension of a frame picture (structure 3).
            if ((body[2] & 0x03) != 3)
                continue;
            ++timing.framePictures;
            if ((body[3] & 0x02) != 0)
                ++timing.repeatedFirstFields;
            if ((body[4] & 0x80) != 0)
                ++timing.progressiveFrames;
        }
    }
}

} // namespace Zentiq::MediaProbe
