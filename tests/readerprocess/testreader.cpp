// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// A stand-in for zentiq-fileinfo-reader that misbehaves on request: it
// answers like the reader, except for files whose first bytes name a way of
// failing. The viewer under test finds it where it looks for its reader.

#include "readeranswer.h"
#include "readerchannel.h"

#include "sandbox.h"
#include <zentiq/mediaprobe/mediaprobe.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool startsWith(int fd, const char* word)
{
    char head[16] = {};
    const ssize_t count = ::pread(fd, head, sizeof head - 1, 0);
    return count > 0 && std::strncmp(head, word, std::strlen(word)) == 0;
}

} // namespace

int main()
{
    // Inside the same walls as the reader, so that what the viewer sees of a
    // failure is what it would see of the reader's.
    Zentiq::MediaProbe::setFFmpegLogging(false);
    std::string error;
    if (!Zentiq::Sandbox::enterSandbox(STDIN_FILENO, error))
        return 1;
    ReaderChannel channel(STDIN_FILENO);
    ReaderRequest request;
    while (channel.receiveRequest(request)) {
        if (startsWith(request.fd, "CRASH")) {
            std::raise(SIGSEGV);
        } else if (startsWith(request.fd, "STOP")) {
            std::raise(SIGSTOP);
        } else if (startsWith(request.fd, "BLOCK")) {
            // Like a read from a mount that never answers: the viewer sends
            // nothing more until this one is answered.
            char byte = 0;
            (void)!::read(STDIN_FILENO, &byte, 1);
        } else if (startsWith(request.fd, "FORBIDDEN")) {
            ::socket(AF_INET, SOCK_STREAM, 0);
        }
        if (!channel.sendRecord(answerRequest(request)))
            return 1;
    }
    return 0;
}
