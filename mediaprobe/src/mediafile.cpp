// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "mediafile.h"

#include "probereasons.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zentiq::MediaProbe {

namespace {

std::string openErrorText(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return Reason::NoSuchFile;
    case EACCES:
    case EPERM:
        return Reason::PermissionDenied;
    case ELOOP:
        return Reason::TooManyLinks;
    default:
        return std::strerror(error);
    }
}

std::string typeErrorText(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return Reason::Directory;
    if (!S_ISREG(status.st_mode))
        return Reason::NotRegular;
    if (status.st_size == 0)
        return Reason::Empty;
    return std::string();
}

MediaFile failure(std::string reason)
{
    MediaFile file;
    file.error = std::move(reason);
    return file;
}

} // namespace

MediaFile openMediaFile(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return failure(Reason::NoSuchFile);
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0)
        return failure(openErrorText(errno));
    if (std::string error = typeErrorText(status); !error.empty())
        return failure(error);

    // O_NONBLOCK: if the path was swapped for a FIFO since stat, opening it
    // must not wait for a writer; fstat below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failure(openErrorText(errno));
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return failure(openErrorText(error));
    }
    if (std::string error = typeErrorText(status); !error.empty()) {
        ::close(fd);
        return failure(error);
    }
    // Regular files never block, so reads can go back to the ordinary mode.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    MediaFile file;
    file.fd = fd;
    file.size = status.st_size;
    return file;
}

} // namespace Zentiq::MediaProbe
