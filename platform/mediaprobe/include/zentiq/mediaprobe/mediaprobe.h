#pragma once

#include <zentiq/mediaprobe/mediaprobe_export.h>
#include <zentiq/mediaprobe/proberesult.h>

#include <cstddef>
#include <string>

namespace Zentiq::MediaProbe {

// Reads a media file's headers into a description for the file information
// dialog. Only the named regular file is read: nothing that would make the
// demuxer open other files or URLs, nothing that could block forever. The
// reading is bounded in bytes and in wall-clock time.
ZENTIQ_MEDIAPROBE_EXPORT ProbeResult probeFile(const std::string& path);

// The same for bytes in memory, under the same limits. nameHint, when given,
// stands in for the file name (its extension helps tell e.g. WebM from
// Matroska); it is never opened.
ZENTIQ_MEDIAPROBE_EXPORT ProbeResult probeBuffer(const unsigned char* data, std::size_t size,
                                                 const std::string& nameHint = std::string());

// Files display names for the format and codec ids the reader writes into the
// "core" localization catalogue, which the dialog translates through. Ids the
// reader has no name of its own for get FFmpeg's long name. Safe to call more
// than once.
ZENTIQ_MEDIAPROBE_EXPORT void registerDisplayNames();

// FFmpeg reports what it finds wrong in a file on stderr. A program that reports
// errors itself turns that off; it is process-wide.
ZENTIQ_MEDIAPROBE_EXPORT void setFFmpegLogging(bool enabled);

} // namespace Zentiq::MediaProbe
