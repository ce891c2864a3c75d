// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A DNxHD frame header read for the frame it shows.

#include "codecs/codecconfig.h"

namespace Zentiq::MediaProbe {

PictureConfig dnxhdPicture(const std::uint8_t* data, std::size_t size)
{
    // The header's prefix, then whether the frame is coded as two fields,
    // then at 0x18 the lines (of one field) and at 0x1a the samples a line.
    constexpr std::size_t HeaderBytes = 0x1c;
    if (data == nullptr || size < HeaderBytes || data[0] != 0 || data[1] != 0 || data[2] != 2 ||
        data[3] != 0x80 || data[4] < 1 || data[4] > 3)
        return {};
    const std::int64_t lines = std::int64_t(data[0x18]) << 8 | data[0x19];
    const std::int64_t width = std::int64_t(data[0x1a]) << 8 | data[0x1b];
    PictureConfig picture;
    if (lines > 0 && width > 0) {
        picture.width = width;
        picture.height = (data[5] & 0x02) != 0 ? lines * 2 : lines;
    }
    return picture;
}

} // namespace Zentiq::MediaProbe
