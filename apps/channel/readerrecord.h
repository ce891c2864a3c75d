// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/clientapi/MediaSourceInfo.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

// What zentiq-fileinfo-reader tells the viewer about one file. The reader
// process is the only one that loads FFmpeg, so everything the dialog needs
// from FFmpeg travels here: the description and the display names of the ids
// in it.
struct ReaderRecord
{
    // Set when the file could be described; error is empty then.
    boost::intrusive_ptr<const Zentiq::ClientAPI::MediaSourceInfo> info;
    std::string error;
    // The format and codec ids of info, each with the name a person knows it by.
    std::vector<std::pair<std::string, std::string>> displayNames;
};

// The record as bytes, and back. Both ends are the same build on the same
// machine. Decoding is strict: bytes that are not exactly one record give false.
std::string encodeRecord(const ReaderRecord& record);
bool decodeRecord(const std::string& bytes, ReaderRecord& record);
