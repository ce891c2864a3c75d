// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Opening a media file: looked up once by O_PATH, opened for reading through
// /proc/self/fd only where that inode is a regular file with content.

#include <zentiq/mediafile/mediafile.h>

#include <zentiq/mediafile/reasons.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zentiq::MediaProbe {

namespace {

using Refusal = MediaFileOpening::Refusal;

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

Refusal refusalOf(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return Refusal::Directory;
    if (!S_ISREG(status.st_mode))
        return Refusal::NotRegular;
    if (status.st_size == 0)
        return Refusal::Empty;
    return Refusal::None;
}

MediaFileOpening refused(Refusal refusal, int error = 0)
{
    MediaFileOpening opening;
    opening.refusal = refusal;
    opening.error = error;
    return opening;
}

} // namespace

void descriptorLinkOf(int fd, char (&link)[32]) noexcept
{
    static constexpr char Prefix[] = "/proc/self/fd/";
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + fd % 10);
        fd /= 10;
    } while (fd > 0);
    std::memcpy(link, Prefix, sizeof Prefix - 1);
    char* end = link + sizeof Prefix - 1;
    while (count > 0)
        *end++ = digits[--count];
    *end = '\0';
}

MediaFileOpening openMediaFileRaw(const char* path) noexcept
{
    // The name is looked up once, into a descriptor that reads nothing: an
    // O_PATH open runs no driver's open, so a device or a FIFO is neither
    // touched nor waited on. Everything after goes by that descriptor, so a
    // name swapped meanwhile changes nothing. Symbolic links are followed, as
    // a user who names a link to a video expects.
    const int located = ::open(path, O_PATH | O_CLOEXEC);
    if (located < 0)
        return refused(Refusal::Failed, errno);
    struct stat status = {};
    if (::fstat(located, &status) != 0) {
        const int error = errno;
        ::close(located);
        return refused(Refusal::Failed, error);
    }
    if (const Refusal refusal = refusalOf(status); refusal != Refusal::None) {
        ::close(located);
        return refused(refusal);
    }

    // Only a regular file is opened for reading, through the descriptor's own
    // link in /proc: that reaches the inode just looked at, whatever the name
    // points to by now. The permission to read it is checked here.
    char link[32];
    descriptorLinkOf(located, link);
    const int fd = ::open(link, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    const int openError = errno;
    ::close(located);
    if (fd < 0) {
        // The descriptor was open a moment ago, so a missing link means a
        // process without /proc; nothing is opened by name instead.
        return openError == ENOENT ? refused(Refusal::NoProc) : refused(Refusal::Failed, openError);
    }
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0) {
        const int error = errno;
        ::close(fd);
        return refused(Refusal::Failed, error);
    }
    Refusal refusal = refusalOf(opened);
    // The link leads to the same inode; anything else is not this file.
    if (refusal == Refusal::None &&
        (opened.st_dev != status.st_dev || opened.st_ino != status.st_ino))
        refusal = Refusal::NotRegular;
    if (refusal != Refusal::None) {
        ::close(fd);
        return refused(refusal);
    }
    MediaFileOpening opening;
    opening.fd = fd;
    opening.refusal = Refusal::None;
    opening.size = opened.st_size;
    return opening;
}

MediaFile mediaFileOf(const MediaFileOpening& opening)
{
    MediaFile file;
    switch (opening.refusal) {
    case Refusal::None:
        if (opening.fd >= 0) {
            file.fd = opening.fd;
            file.size = opening.size;
            return file;
        }
        file.error = openErrorText(EBADF);
        return file;
    case Refusal::Failed:
        file.error = openErrorText(opening.error);
        break;
    case Refusal::Directory:
        file.error = Reason::Directory;
        break;
    case Refusal::NotRegular:
        file.error = Reason::NotRegular;
        break;
    case Refusal::Empty:
        file.error = Reason::Empty;
        break;
    case Refusal::NoProc:
        // Not the file's reason but the system's, said as the system says it.
        file.error = "/proc is not mounted";
        break;
    }
    if (opening.fd >= 0)
        ::close(opening.fd);
    return file;
}

MediaFile openMediaFile(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return mediaFileOf(refused(Refusal::Failed, ENOENT));
    return mediaFileOf(openMediaFileRaw(path.c_str()));
}

} // namespace Zentiq::MediaProbe
