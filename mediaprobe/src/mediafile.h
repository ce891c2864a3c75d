// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstdint>
#include <string>

namespace Zentiq::MediaProbe {

// A media file opened for reading, or the reason it was not. What may be read
// as a media file is decided here, for every process that opens one: a
// regular file with content. A FIFO or a device could block a read beyond any
// deadline, so neither is opened for long enough to be read.
struct MediaFile
{
    // Open, read-only and close-on-exec when error is empty; -1 otherwise.
    // The caller owns it.
    int fd = -1;
    std::int64_t size = 0;
    // One short sentence fit for a person ("Not a regular file").
    std::string error;

    bool ok() const { return fd >= 0; }
};

MediaFile openMediaFile(const std::string& path);

} // namespace Zentiq::MediaProbe
