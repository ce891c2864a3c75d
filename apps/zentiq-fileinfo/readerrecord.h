#pragma once

#include <zentiq/clientapi/MediaSourceInfo.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

// What zentiq-fileinfo-reader tells the viewer about one file, and its form on
// the pipe between them. The reader process is the only one that loads FFmpeg,
// so everything the dialog needs from FFmpeg travels here: the description and
// the display names of the ids in it.
struct ReaderRecord
{
    // Set when the file could be described; error is empty then.
    boost::intrusive_ptr<const Zentiq::ClientAPI::MediaSourceInfo> info;
    std::string error;
    // Entries of the "core" localization catalogue for the format and codec
    // ids of info, as the reader's catalogue gives them.
    std::vector<std::pair<std::string, std::string>> displayNames;
};

// The record as bytes: a 32-bit length, then the fields.
std::string encodeRecord(const ReaderRecord& record);

// Reads one record from fd. False at the end of the stream, on a read error
// or when the bytes are not a record.
bool readRecord(int fd, ReaderRecord& record);

// Writes all of bytes to fd, retrying interrupted and short writes. False on an
// error, with errno set by the failing write.
bool writeFully(int fd, const std::string& bytes);
