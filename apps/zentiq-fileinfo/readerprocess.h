#pragma once

#include "readerrecord.h"

#include <string>
#include <sys/types.h>
#include <vector>

// zentiq-fileinfo-reader, started for a list of files, answering for them in
// order. A reader that stops early (a demuxer that crashed) costs the file it
// was reading, not the ones after it: the rest go to a new reader.
class ReaderProcess
{
public:
    ReaderProcess() = default;
    ~ReaderProcess();

    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    // Starts reading paths (as the file system spells them). Does not wait.
    void start(std::vector<std::string> paths);
    // The files start() was given, in that order.
    const std::vector<std::string>& paths() const { return files; }

    // The record of the next file, waiting for it if need be; an error record
    // when the reader could not be started or stopped before answering.
    ReaderRecord next();

private:
    bool spawn(std::size_t from);
    void finish();

    std::vector<std::string> files;
    std::size_t answered = 0;
    pid_t child = -1;
    int pipe = -1;
};
