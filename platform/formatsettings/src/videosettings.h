// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/conf/formatcodecvideo.h>

namespace Zentiq::Conf {

// The settings object behind IFormatCodecVideo::Create.
class VideoSettings final : public IFormatCodecVideo
{
public:
    bool LoadFromProperty(const Core::Property& codecInfo) override;
    unsigned int GetFrameAspectX() const override { return aspectX; }
    unsigned int GetFrameAspectY() const override { return aspectY; }

private:
    unsigned int aspectX = 0;
    unsigned int aspectY = 0;
};

} // namespace Zentiq::Conf
