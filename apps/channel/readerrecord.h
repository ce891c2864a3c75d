// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/clientapi/MediaSourceInfo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Zentiq {

// What a reader tells the viewer of one file: its description and the display
// names of its ids. Decoding refuses anything a dialog would not show (limits
// below), since a file may have taken the reader over.
struct ReaderRecord
{
    // The request this record answers.
    std::uint64_t requestId = 0;
    // Set when the file could be described; error is empty then.
    boost::intrusive_ptr<const Zentiq::ClientAPI::MediaSourceInfo> info;
    std::string error;
    // The format and codec ids of info, each with the name a person knows it by.
    std::vector<std::pair<std::string, std::string>> displayNames;
};

namespace ReaderRecordLimits {

// A record of the two streams the reader sends, every name as long as
// allowed, is under 2 KiB; a record larger than this is none (the channel
// refuses it on its length).
inline constexpr std::size_t MaxSize = 4096;
// A description is a tree of depth 1 (a stream and its values); the bound
// keeps decoding off the stack's end whatever else fits in MaxSize.
inline constexpr int MaxDepth = 8;
// Children of one node. Property::Set looks through the children already
// added for one of the same name, so this bound is what keeps decoding linear
// in the record's size; a stream has fewer than ten values.
inline constexpr std::uint32_t MaxChildren = 64;
// Bytes of a name, an id or a text value, which the dialog shows on one line:
// wide enough for the format and codec names FFmpeg and the reader give
// (under 40), narrow enough that the dialog keeps its width. Longer ones are
// cut (fitName) by the reader.
inline constexpr std::size_t MaxNameSize = 48;
// Bytes of the reason a file was not described, its detail included.
inline constexpr std::size_t MaxReasonSize = 256;
// The first video and the first audio stream, and the names of their codecs
// and of the format.
inline constexpr std::uint32_t MaxStreams = 2;
inline constexpr std::uint32_t MaxDisplayNames = MaxStreams + 1;

} // namespace ReaderRecordLimits

// text cut to at most MaxNameSize bytes, ending in "…" when it was cut; a
// UTF-8 sequence is never split.
std::string fitName(const std::string& text);

// The record as bytes, and back. Both ends are the same build on the same
// machine. Decoding is strict: bytes that are not exactly one record within
// the limits above, or a reason no reader gives, give false.
std::string encodeRecord(const ReaderRecord& record);
bool decodeRecord(const std::string& bytes, ReaderRecord& record);

} // namespace Zentiq
