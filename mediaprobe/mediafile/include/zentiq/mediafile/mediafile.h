// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstdint>
#include <string>

namespace Zentiq::MediaProbe {

// A media file opened for reading, or the reason it was not. What may be read
// as a media file is decided here, for every process that opens one: a
// regular file with content. A FIFO or a device could block a read beyond any
// deadline, or do something on being opened, so neither is ever opened for
// reading, even when its name is swapped in while the file is being opened.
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

// What openMediaFile() does, in numbers: no text, no memory allocated, only
// calls that are async-signal-safe, so that a child forked by a process with
// threads may open a file with it (and hand the descriptor over).
struct MediaFileOpening
{
    enum class Refusal : std::int32_t
    {
        None,
        // A call failed with error.
        Failed,
        Directory,
        NotRegular,
        Empty,
        // Nothing to reopen the file through: /proc is not mounted.
        NoProc,
    };

    // As MediaFile::fd.
    std::int32_t fd = -1;
    Refusal refusal = Refusal::Failed;
    // errno, for Refusal::Failed.
    std::int32_t error = 0;
    std::int64_t size = 0;
};

// "/proc/self/fd/N" into link, without allocating: for a forked child as well.
void descriptorLinkOf(int fd, char (&link)[32]) noexcept;

// path is not empty and ends at its first NUL.
MediaFileOpening openMediaFileRaw(const char* path) noexcept;
// The opening as a MediaFile, its refusal in words; takes over its descriptor.
MediaFile mediaFileOf(const MediaFileOpening& opening);

} // namespace Zentiq::MediaProbe
