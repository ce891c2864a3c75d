// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "openerprocess.h"

#include "openerchannel.h"
#include "readerchannel.h"

#include <zentiq/mediafile/mediafile.h>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Zentiq {

namespace {

using MediaProbe::MediaFileOpening;

// Closes the child's copies of the viewer's pipes, sockets and anonymous
// descriptors (all but keep): a child stuck in the kernel must hold no end a
// shell or a reader waits on. Files and devices stay open, so that a name such
// as /dev/stdin or /dev/fd/5 still reaches what the viewer was given. Without
// /proc, where that cannot be told, all go.
void closeChannels(int keep)
{
    const int folder = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        for (int fd = 0; fd < keep; ++fd)
            ::close(fd);
        if (::close_range(static_cast<unsigned>(keep) + 1, ~0U, 0) != 0) {
            for (int fd = keep + 1; fd < 1024; ++fd)
                ::close(fd);
        }
        return;
    }
    alignas(dirent64) char entries[4096];
    long size = 0;
    while ((size = ::syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0) {
        for (long at = 0; at < size;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            int fd = 0;
            const char* digit = entry->d_name;
            for (; *digit >= '0' && *digit <= '9'; ++digit)
                fd = fd * 10 + (*digit - '0');
            if (digit == entry->d_name || *digit != '\0' || fd == keep || fd == folder)
                continue;
            char link[32];
            MediaProbe::descriptorLinkOf(fd, link);
            char target[2] = {};
            if (::readlink(link, target, sizeof target) <= 0 || target[0] != '/')
                ::close(fd);
        }
    }
    ::close(folder);
}

} // namespace

void serveOpenings(int socket)
{
    for (int signal = 1; signal < NSIG; ++signal)
        ::signal(signal, SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    closeChannels(socket);
    static OpenerChannel::OrderBuffer buffer;
    for (;;) {
        OpenerChannel::Order order;
        MediaFileOpening opening;
        switch (OpenerChannel::receiveOrder(socket, buffer, order)) {
        case OpenerChannel::Received::Ended:
            ::_exit(0);
        case OpenerChannel::Received::Refused:
            opening.error = EINVAL;
            break;
        case OpenerChannel::Received::Message:
            opening = MediaProbe::openMediaFileRaw(order.path);
            break;
        }
        if (opening.fd >= 0) {
            // A reader that has gone shows when its answer is waited for.
            if (order.readerChannel >= 0)
                ReaderChannel::sendRequestAtOnce(order.readerChannel, order.requestId, opening.fd,
                                                 opening.size, order.hint, order.hintSize);
            // Before the reply: a close the file system never lets end costs
            // this file, not the next.
            ::close(opening.fd);
            opening.fd = -1;
        }
        if (order.readerChannel >= 0)
            ::close(order.readerChannel);
        if (!OpenerChannel::sendReply(socket, opening))
            ::_exit(0);
    }
}

} // namespace Zentiq
