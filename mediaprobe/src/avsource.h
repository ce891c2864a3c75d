// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

struct AVIOContext;

namespace Zentiq::MediaProbe {

// The only bytes a demuxer gets to read: an already opened file descriptor or
// a buffer in memory, behind an AVIOContext of our own. No protocol is involved,
// so the demuxer cannot reach anything but these bytes, and every read checks
// the wall-clock deadline so a slow device cannot hold the caller.
class AvSource
{
public:
    // Takes ownership of fd, which must be a regular file of size bytes.
    AvSource(int fd, std::int64_t size);
    // Reads the caller's buffer, which must outlive the source.
    AvSource(const unsigned char* data, std::size_t size);
    ~AvSource();

    AvSource(const AvSource&) = delete;
    AvSource& operator=(const AvSource&) = delete;

    // Null when the context could not be allocated.
    AVIOContext* context() const { return io; }

    void setDeadline(std::chrono::steady_clock::time_point when) { deadline = when; }
    // Bytes the source gives in all, however often the demuxer seeks back;
    // past them it reads as the end of the file.
    void setReadLimit(std::int64_t bytes) { readLimit = bytes; }
    std::int64_t readLimitBytes() const { return readLimit; }
    std::int64_t bytesReadSoFar() const { return bytesRead; }
    // Whether a read was cut short by the limit.
    bool limitReached() const { return cutShort; }
    bool expired() const { return std::chrono::steady_clock::now() >= deadline; }
    // Up to size bytes at offset, without moving the demuxer's position;
    // the count read, 0 past the end, negative on an error.
    int peek(std::int64_t offset, std::uint8_t* buffer, int size) const;
    // For AVIOInterruptCB: non-zero once the deadline has passed.
    static int interrupted(void* source);

private:
    static int readPacket(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    void allocate();

    int fd = -1;
    const unsigned char* data = nullptr;
    std::int64_t size = 0;
    std::int64_t position = 0;
    std::int64_t readLimit = INT64_MAX;
    std::int64_t bytesRead = 0;
    bool cutShort = false;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    AVIOContext* io = nullptr;
};

} // namespace Zentiq::MediaProbe
