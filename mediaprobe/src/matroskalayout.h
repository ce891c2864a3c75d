// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstdint>
#include <string>

namespace Zentiq::MediaProbe {

class AvSource;

// Matroska's top level, read by its element headers only, before the
// demuxer reads anything: what the file says it is, and how much it carries
// in its header (fonts, cover art) that the demuxer will read whole.
struct MatroskaLayout
{
    std::string docType;
    // Counted up to twice the most the reader allows.
    std::int64_t attachmentBytes = 0;
};

MatroskaLayout matroskaLayout(const AvSource& source, std::int64_t attachmentLimit);

} // namespace Zentiq::MediaProbe
