// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "screenshotfile.h"

#include "writefully.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zentiq {

namespace {

constexpr char Suffix[] = ".png";
constexpr std::size_t SuffixLength = sizeof(Suffix) - 1;

bool hasPngSuffix(const std::string& path)
{
    if (path.size() <= SuffixLength)
        return false;
    const std::string suffix = path.substr(path.size() - SuffixLength);
    return ::strcasecmp(suffix.c_str(), Suffix) == 0;
}

bool startsAsPng(int fd)
{
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    char start[sizeof signature];
    std::size_t got = 0;
    while (got < sizeof start) {
        const ssize_t n = ::read(fd, start + got, sizeof start - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return std::memcmp(start, signature, sizeof signature) == 0;
}

// Writes bytes to fd, syncs and closes it. False when any of that failed,
// errno then says why.
bool writeAndClose(int fd, const QByteArray& bytes)
{
    const bool written =
        writeFully(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) &&
        ::fsync(fd) == 0;
    const int error = errno;
    // Some file systems tell of a failed write only when the file is closed.
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = error;
    return written && closed;
}

// Rewrites the file at path with bytes, truncating it first.
bool writeInPlace(const std::string& path, const QByteArray& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return fd >= 0 && writeAndClose(fd, bytes);
}

} // namespace

std::string screenshotPathFor(const std::string& path, int index, int count)
{
    if (count <= 1 || !hasPngSuffix(path))
        return path;
    const std::size_t stem = path.size() - SuffixLength;
    return path.substr(0, stem) + '-' + std::to_string(index + 1) + path.substr(stem);
}

QString refusalOf(const std::string& path)
{
    if (!hasPngSuffix(path))
        return QStringLiteral("a picture's name must end in .png");
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return QString(); // nothing there yet; a missing folder is told when saving
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("exists and is not a PNG picture; it is left as it is");
    // Opening a FIFO would wait for a writer; only regular files get here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return QString(); // unreadable: writing will say whether it can be replaced
    const bool png = startsAsPng(fd);
    ::close(fd);
    if (!png)
        return QStringLiteral("exists and is not a PNG picture; it is left as it is");
    return QString();
}

bool writePicture(const std::string& path, const QByteArray& png)
{
    // The picture goes where a link at the path points, as opening it would.
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;

    // Written whole beside the target, then renamed over it: a write that
    // fails partway (a full disk, a size limit) leaves the older picture as
    // it was and no part of the new one.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        // A folder that takes no new file may still hold one that can be
        // rewritten: that is all there is to do then.
        if ((errno == EACCES || errno == EPERM) && exists)
            return writeInPlace(target, png);
        return false;
    }
    // The mode a picture made anew would get, or the older one's.
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    bool done = false;
    if (::fchmod(fd, mode) == 0) {
        done = writeAndClose(fd, png);
    } else {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    done = done && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!done) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
    }
    return done;
}

} // namespace Zentiq
