// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The bytes FFmpeg reads, from a descriptor or a buffer, within a deadline and
// a read limit.

#include "avsource.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Zentiq::MediaProbe {

namespace {

// Large enough that a header read is a handful of system calls, small enough
// that a seek to the index at the end of a file does not read much in vain.
constexpr int BufferSize = 64 * 1024;

} // namespace

// The position starts at 0 while read() follows the descriptor's own offset, so fd has to arrive
// at its start.
AvSource::AvSource(int fd, std::int64_t size) : fd(fd), size(size)
{
    allocate();
}

// Leaves fd at -1, which is how the other methods tell memory from a file.
AvSource::AvSource(const unsigned char* data, std::size_t size)
    : data(data),
      size(static_cast<std::int64_t>(size))
{
    allocate();
}

AvSource::~AvSource()
{
    if (io != nullptr) {
        // libavformat may have replaced the buffer it was given, so the context's current one is
        // freed, and first: avio_context_free() leaves it alone.
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
    if (fd >= 0)
        ::close(fd);
}

void AvSource::allocate()
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
    if (buffer == nullptr)
        return;
    // The context keeps this object's address for its callbacks, so the source must not move while
    // the context lives.
    io = avio_alloc_context(buffer, BufferSize, 0, this, &AvSource::readPacket, nullptr,
                            &AvSource::seek);
    if (io == nullptr)
        av_free(buffer);
}

int AvSource::interrupted(void* source)
{
    return static_cast<const AvSource*>(source)->expired() ? 1 : 0;
}

int AvSource::readPacket(void* opaque, std::uint8_t* buffer, int wanted)
{
    auto* self = static_cast<AvSource*>(opaque);
    // An error rather than an end of file, so running out of time does not look like a short file.
    if (self->expired())
        return AVERROR_EXIT;
    if (wanted <= 0)
        return 0;
    const std::int64_t allowed = self->readLimit - self->bytesRead;
    if (allowed <= 0) {
        self->cutShort = self->position < self->size;
        return AVERROR_EOF;
    }
    // With a limit of 100000 and 65536 bytes already read, a request for 65536 is cut to 34464.
    if (allowed < wanted)
        wanted = static_cast<int>(allowed);
    if (self->fd < 0) {
        const std::int64_t left = self->size - self->position;
        // Negative after a seek past the end.
        if (left <= 0)
            return AVERROR_EOF;
        const int count = left < wanted ? static_cast<int>(left) : wanted;
        std::memcpy(buffer, self->data + self->position, static_cast<std::size_t>(count));
        self->position += count;
        self->bytesRead += count;
        return count;
    }
    for (;;) {
        const ssize_t count = ::read(self->fd, buffer, static_cast<std::size_t>(wanted));
        if (count > 0) {
            self->position += count;
            self->bytesRead += count;
            return static_cast<int>(count);
        }
        if (count == 0)
            return AVERROR_EOF;
        if (errno != EINTR)
            return AVERROR(errno);
    }
}

// Neither the position nor the descriptor's offset changes, and the bytes peeked at do not count
// towards the read limit.
int AvSource::peek(std::int64_t offset, std::uint8_t* buffer, int wanted) const
{
    if (offset < 0 || wanted <= 0 || offset >= size || expired())
        return offset >= size ? 0 : -1;
    // The offset is below size here, so at offset 990 of 1000 a request for 64 bytes becomes 10.
    if (size - offset < wanted)
        wanted = static_cast<int>(size - offset);
    if (fd < 0) {
        std::memcpy(buffer, data + offset, static_cast<std::size_t>(wanted));
        return wanted;
    }
    for (;;) {
        const ssize_t count = ::pread(fd, buffer, static_cast<std::size_t>(wanted), offset);
        if (count >= 0)
            return static_cast<int>(count);
        if (errno != EINTR)
            return -1;
    }
}

std::int64_t AvSource::seek(void* opaque, std::int64_t offset, int whence)
{
    auto* self = static_cast<AvSource*>(opaque);
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
    // Asks for the size only; nothing moves.
    case AVSEEK_SIZE:
        return self->size;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        base = self->position;
        break;
    case SEEK_END:
        base = self->size;
        break;
    default:
        return AVERROR(EINVAL);
    }
    // Offsets come from the file being read; a sum that wraps is no position.
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target))
        return AVERROR(EINVAL);
    // Past the end is allowed (reads then see the end), before the start is not.
    if (target < 0)
        return AVERROR(EINVAL);
    // The descriptor moves first and the position follows only on success, so a failed lseek()
    // leaves the two in step.
    if (self->fd >= 0 && ::lseek(self->fd, target, SEEK_SET) < 0)
        return AVERROR(errno);
    self->position = target;
    return target;
}

} // namespace Zentiq::MediaProbe
