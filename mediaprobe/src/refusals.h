// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <string>

struct AVIOContext;
struct AVInputFormat;

namespace Zentiq::MediaProbe {

class AvSource;

// The files the reader will not hand to a demuxer, and why: lists of other
// files, pictures, and bare streams found by a pattern that random bytes also
// show. format and score are the probe's (null and negative when it found
// nothing); name is the file's, for its extension. Empty when the file is
// to be opened.
std::string refusalBeforeOpening(AVIOContext* io, const AVInputFormat* format, int score,
                                 const std::string& name);

// Why the demuxer could not open the file, from its error code and what the
// source saw.
std::string openingFailure(int code, const AvSource& source);

} // namespace Zentiq::MediaProbe
