// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The reasons a reader gives for a file it does not describe: a text of
// Reason::Alone, or a text of Reason::WithDetail and "(detail)". The one reader
// of that form.
namespace Zentiq::ReaderReasons {

struct Split
{
    std::string_view text;
    // Empty also for "text ()".
    std::string_view detail;
};

// "text (detail)" split at its first " (", where it ends in ')'; false for any
// other form.
bool splitDetail(std::string_view reason, Split& split);

// A reason a reader gives; anything else from a reader is a reader that says
// what no reader would.
bool isReaderReason(std::string_view reason);

// reason within limit bytes: a detail shortened, keeping the bracket that closes
// it and never splitting a UTF-8 sequence; any other form cut.
std::string fitReason(const std::string& reason, std::size_t limit);

} // namespace Zentiq::ReaderReasons
