// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-fileinfo-reader: describes media files for zentiq-fileinfo, which
// starts it once for a run. Its standard input is a socket on which the viewer
// asks for a reader per file (readerhost.h): this process enters the sandbox's
// walls and forks each reader, which receives its one open file on a socket
// of its own, answers with a record and ends. The readers are the only
// processes that run FFmpeg's demuxers on what a file holds, so before one
// reads a byte of its file it has given up every right it does not need: a
// demuxer that a file takes over can then reach nothing but that file and its
// socket, and never sees another file, since the next one has a reader of
// its own.

#include "readeranswer.h"
#include "readerchannel.h"
#include "readerhost.h"

#include <zentiq/mediaprobe/mediaprobe.h>

#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void complain(const std::string& text)
{
    const std::string line = "zentiq-fileinfo-reader: " + text + '\n';
    (void)!::write(STDERR_FILENO, line.data(), line.size());
}

bool isSocket(int fd)
{
    int type = 0;
    socklen_t size = sizeof type;
    return ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_STREAM;
}

int readOneFile(long)
{
    ReaderChannel channel(STDIN_FILENO);
    ReaderRequest request;
    // A viewer that needs this reader no more closes its end unasked.
    if (!channel.receiveRequest(request))
        return 0;
    return channel.sendRecord(answerRequest(request)) ? 0 : 1;
}

} // namespace

int main(int argc, char**)
{
    if (argc != 1 || !isSocket(STDIN_FILENO)) {
        complain("started by zentiq-fileinfo, which speaks to it over a socket on standard "
                 "input; it is not for people");
        return 2;
    }
    Zentiq::MediaProbe::setFFmpegLogging(false);
    return runReaderHost("zentiq-fileinfo-reader", readOneFile);
}
