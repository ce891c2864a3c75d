// zentiq-fileinfo: starts the reader, then becomes the viewer.
//
// The viewer program needs Qt, the reader FFmpeg, and loading either takes the
// dynamic loader longer than the work done with it. This program needs
// neither, so it starts within a millisecond: it starts the reader at once and
// then replaces itself with the viewer program, which finds the reader through
// the environment and tells it the files once it has read its command line.
// Both loads then run side by side.

#include "readerspawn.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int main(int, char* argv[])
{
    ReaderChannel reader;
    if (spawnReader(reader)) {
        // The viewer program is to inherit these two ends.
        ::fcntl(reader.request, F_SETFD, 0);
        ::fcntl(reader.answers, F_SETFD, 0);
        const std::string handed = std::to_string(reader.pid) + ':' +
                                   std::to_string(reader.request) + ':' +
                                   std::to_string(reader.answers);
        ::setenv(ReaderVariable, handed.c_str(), 1);
    }
    // Without a reader the viewer starts one itself, and says why it cannot.
    const std::string viewer = helperPath("zentiq-fileinfo-viewer");
    ::execv(viewer.c_str(), argv);
    std::fprintf(stderr, "zentiq-fileinfo: cannot run %s: %s\n", viewer.c_str(),
                 std::strerror(errno));
    return 127;
}
