// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/mediaprobe/mediaprobe_export.h>
#include <zentiq/mediaprobe/proberesult.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Zentiq::MediaProbe {

// Reads a media file's headers into a description for the file information
// dialog. Only the named regular file is read: nothing that would make the
// demuxer open other files or URLs, nothing that could block forever. The
// reading is bounded in bytes and in wall-clock time.
ZENTIQ_MEDIAPROBE_EXPORT ProbeResult probeFile(const std::string& path);

// The same for a file opened by someone else (openMediaFile()), of size
// bytes; takes ownership of fd. nameHint stands in for the file's name: its
// extension helps tell e.g. WebM from Matroska; it is never opened.
ZENTIQ_MEDIAPROBE_EXPORT ProbeResult probeDescriptor(int fd, std::int64_t size,
                                                     const std::string& nameHint);

// The same for bytes in memory, under the same limits.
ZENTIQ_MEDIAPROBE_EXPORT ProbeResult probeBuffer(const unsigned char* data, std::size_t size,
                                                 const std::string& nameHint = std::string());

// The name a person knows a format or codec id by, as the reader writes ids:
// our own for the ones met most, FFmpeg's long name for the others, the id
// itself for an id FFmpeg does not know.
ZENTIQ_MEDIAPROBE_EXPORT std::string displayNameOf(const std::string& id);

// The format id and every codec id of a description, each with its display
// name, once each: the entries a host files in the localization catalogue the
// dialog translates through.
ZENTIQ_MEDIAPROBE_EXPORT std::vector<std::pair<std::string, std::string>>
displayNamesOf(const ClientAPI::MediaSourceInfo& info);

// FFmpeg reports what it finds wrong in a file on stderr. A program that reports
// errors itself turns that off; it is process-wide.
ZENTIQ_MEDIAPROBE_EXPORT void setFFmpegLogging(bool enabled);

} // namespace Zentiq::MediaProbe
