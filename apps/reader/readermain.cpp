// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-fileinfo-reader: describes one media file for zentiq-fileinfo, which
// starts it. Its standard input is a socket on which the viewer sends the open
// file; it answers with a record and ends. It is the only process that runs
// FFmpeg's demuxers on what a file holds, so before it reads a byte of the
// file it gives up every right it does not need: a demuxer that a file takes
// over can then reach nothing but that file and the socket, and never sees
// another file, since the next one has a reader of its own.

#include "readeranswer.h"
#include "readerchannel.h"

#include "sandbox.h"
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

} // namespace

int main(int argc, char**)
{
    if (argc != 1 || !isSocket(STDIN_FILENO)) {
        complain("started by zentiq-fileinfo, which speaks to it over a socket on standard "
                 "input; it is not for people");
        return 2;
    }
    Zentiq::MediaProbe::setFFmpegLogging(false);
    std::string error;
    if (!Zentiq::Sandbox::enterSandbox(STDIN_FILENO, error)) {
        // Without its walls the reader reads nothing.
        complain("cannot protect itself, so reads no file: " + error);
        return 1;
    }
    ReaderChannel channel(STDIN_FILENO);
    ReaderRequest request;
    // A viewer that needs this reader no more closes its end unasked.
    if (!channel.receiveRequest(request))
        return 0;
    return channel.sendRecord(answerRequest(request)) ? 0 : 1;
}
