// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "screenshotfile.h"

#include "fullwrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = writeFully(fd, png.constData(), static_cast<std::size_t>(png.size()));
    const int writeError = errno;
    // Some file systems tell of a failed write only when the file is closed.
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = writeError;
    return written && closed;
}
