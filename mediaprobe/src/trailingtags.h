// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstdint>

namespace Zentiq::MediaProbe {

class AvSource;

// The bytes of the tags a file ends with after its packets (an APEv2 tag, as
// WavPack, Musepack and MP3 writers put a cover there, and an ID3v1 tag);
// 0 where it ends with none.
std::int64_t trailingTagBytes(const AvSource& source, std::int64_t fileSize);

} // namespace Zentiq::MediaProbe
