#pragma once

#include "readerrecord.h"
#include "readerspawn.h"

#include <string>
#include <vector>

// The viewer's side of zentiq-fileinfo-reader: started (or taken over from the
// launcher) before anything else, told the files once the command line is
// understood, answering for them in order. A reader that stops early (a
// demuxer that crashed) costs the file it was reading, not the ones after it:
// the rest go to a new reader.
class ReaderProcess
{
public:
    ReaderProcess() = default;
    ~ReaderProcess();

    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    // Takes over the reader the launcher started, or starts one. Does not wait.
    void launch();
    // The files to read, as the file system spells them, in order. Once.
    void request(std::vector<std::string> paths);

    // The record of the next file, waiting for it if need be; an error record
    // when no reader could be started or it stopped before answering.
    ReaderRecord next();

private:
    bool adopt();
    void send(std::size_t from);
    void finish();

    ReaderChannel channel;
    int launchError = 0;
    std::vector<std::string> files;
    std::size_t answered = 0;
};
