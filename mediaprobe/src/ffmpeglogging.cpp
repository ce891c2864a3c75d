// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// FFmpeg's own messages on or off.

#include <zentiq/mediaprobe/mediaprobe.h>

extern "C" {
#include <libavutil/log.h>
}

namespace Zentiq::MediaProbe {

void setFFmpegLogging(bool enabled)
{
    av_log_set_level(enabled ? AV_LOG_INFO : AV_LOG_QUIET);
}

} // namespace Zentiq::MediaProbe
