#pragma once

#include <string>
#include <sys/types.h>

// Starting zentiq-fileinfo-reader, shared by the zentiq-fileinfo launcher and
// the viewer program it runs.

// A started reader: it reads zero-ended paths from request until that is
// closed, then writes a record per path to answers.
struct ReaderChannel
{
    pid_t pid = -1;
    int request = -1;
    int answers = -1;
};

// How the launcher hands the reader it started to the viewer program:
// "pid:request:answers".
constexpr const char* ReaderVariable = "ZENTIQ_FILEINFO_READER";

// One of the programs that belong to zentiq-fileinfo: next to the running
// program in a build tree, where the installation puts helper programs
// otherwise, found from the running program's own place so that an installed
// tree can be moved.
std::string helperPath(const char* name);

// Starts a reader with its standard input and output on new pipes, whose other
// ends are close-on-exec. False, with errno set, when it could not be started.
bool spawnReader(ReaderChannel& channel);
