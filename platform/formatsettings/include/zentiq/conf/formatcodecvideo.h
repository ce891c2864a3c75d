// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/conf/formatcodec.h>

#include <boost/intrusive_ptr.hpp>

#include <climits>
#include <cstdint>

namespace Zentiq::Conf {

// Whether width x height is a frame size at all: both terms positive and
// within an int, as a decoder delivers frames and the dialog shows them. A
// size beyond that is a damaged header's, and is shown as unknown.
inline bool IsFrameSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && width <= INT_MAX && height > 0 && height <= INT_MAX;
}

class ZENTIQ_FORMATSETTINGS_EXPORT IFormatCodecVideo : public IFormatCodec
{
public:
    static const std::string TAG_FORMAT_CODEC_VIDEO; // the name of a video stream's tree
    static const std::string TAG_WIDTH;              // int64: coded frame width in pixels
    static const std::string TAG_HEIGHT;             // int64: coded frame height in pixels
    static const std::string TAG_FPS;                // ratio: frames per second
    // ratio: width of one pixel over its height; absent or 0 means square pixels
    static const std::string TAG_SAMPLE_ASPECT;
    // ratio: shape of the displayed picture; where present it wins over the
    // one derived from the frame size and the pixel aspect
    static const std::string TAG_DISPLAY_ASPECT;

    // A new settings object with no aspect ratio (0 : 0).
    static boost::intrusive_ptr<IFormatCodecVideo> Create();

    // The displayed picture's aspect ratio in lowest terms, each term at most
    // INT_MAX; both 0 when the stream does not say enough to know it.
    virtual unsigned int GetFrameAspectX() const = 0;
    virtual unsigned int GetFrameAspectY() const = 0;

protected:
    ~IFormatCodecVideo() override;
};

} // namespace Zentiq::Conf
