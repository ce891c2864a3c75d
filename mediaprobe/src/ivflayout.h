// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstdint>

namespace Zentiq::MediaProbe {

class AvSource;

// The bytes of an IVF file's frames from the first frame (from, where the
// demuxer places it) to the file's end, less the 12-byte header each frame
// has: the file header counts the frames. 0 when it does not (a writer that could
// not go back to fill the count in) or counts more than the file holds.
std::int64_t ivfPacketBytes(const AvSource& source, std::int64_t from, std::int64_t fileSize);

} // namespace Zentiq::MediaProbe
