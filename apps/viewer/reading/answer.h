// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/clientapi/MediaSourceInfo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zentiq {

// What the viewer makes of one file it asked a reader about.
struct Answer
{
    // Set when the file could be described.
    boost::intrusive_ptr<const ClientAPI::MediaSourceInfo> info;
    // Otherwise why not, in English as a reader or the viewer says it.
    std::string reason;
    // The format and codec ids of info, each with the name a person knows it by.
    std::vector<std::pair<std::string, std::string>> displayNames;
    // What the file's reader (and the host) wrote on stderr, as it came.
    std::string diagnostics;
    // The file's size in bytes, as the opener found it.
    std::optional<std::int64_t> size;
};

} // namespace Zentiq
