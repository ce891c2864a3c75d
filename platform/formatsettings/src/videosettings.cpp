// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "videosettings.h"

#include <zentiq/core/property.h>

#include <climits>
#include <utility>

namespace Zentiq::Conf {

namespace {

// Products of two 64-bit terms need 128 bits to stay exact.
__extension__ typedef unsigned __int128 Wide;

Wide gcd(Wide a, Wide b)
{
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

// Reduces x : y to lowest terms that each fit an int. A ratio whose reduced
// terms are larger is approximated by halving both; one that no pair of ints
// can approximate (the larger term over INT_MAX times the smaller) is unknown.
std::pair<unsigned int, unsigned int> boundedRatio(Wide x, Wide y)
{
    if (x == 0 || y == 0 || x / y > INT_MAX || y / x > INT_MAX)
        return {0, 0};
    for (;;) {
        const Wide divisor = gcd(x, y);
        x /= divisor;
        y /= divisor;
        if (x <= INT_MAX && y <= INT_MAX)
            return {static_cast<unsigned int>(x), static_cast<unsigned int>(y)};
        x = (x + 1) / 2;
        y = (y + 1) / 2;
    }
}

bool isPositive(const boost::rational<qint64>& ratio)
{
    return ratio.numerator() > 0; // GetRatio always gives a positive denominator
}

} // namespace

bool VideoSettings::LoadFromProperty(const Core::Property& codecInfo)
{
    const auto display = codecInfo[TAG_DISPLAY_ASPECT].GetRatio();
    if (isPositive(display)) {
        std::tie(aspectX, aspectY) = boundedRatio(display.numerator(), display.denominator());
        return aspectX != 0;
    }

    const qint64 width = codecInfo[TAG_WIDTH].GetInt64();
    const qint64 height = codecInfo[TAG_HEIGHT].GetInt64();
    // A frame no int can hold is not a frame any decoder delivers: its shape is unknown.
    if (!IsFrameSize(width, height)) {
        aspectX = aspectY = 0;
        return false;
    }
    auto pixel = codecInfo[TAG_SAMPLE_ASPECT].GetRatio();
    if (!isPositive(pixel))
        pixel = 1;
    std::tie(aspectX, aspectY) = boundedRatio(Wide(width) * Wide(pixel.numerator()),
                                              Wide(height) * Wide(pixel.denominator()));
    return aspectX != 0;
}

boost::intrusive_ptr<IFormatCodecVideo> IFormatCodecVideo::Create()
{
    return new VideoSettings;
}

} // namespace Zentiq::Conf
