// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-fileinfo-reader: describes media files for zentiq-fileinfo, one reader
// process per file (docs/architecture.md).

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
    Zentiq::ReaderChannel channel(STDIN_FILENO);
    Zentiq::ReaderRequest request;
    // A viewer that needs this reader no more closes its end unasked.
    if (!channel.receiveRequest(request))
        return 0;
    return channel.sendRecord(Zentiq::answerWithinMemory(request, Zentiq::answerRequest)) ? 0 : 1;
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
    return Zentiq::runReaderHost("zentiq-fileinfo-reader", readOneFile);
}
