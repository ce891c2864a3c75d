// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The tags after a file's packets, found by their footers.

#include "trailingtags.h"

#include "avsource.h"

#include <cstring>

namespace Zentiq::MediaProbe {

namespace {

constexpr std::int64_t Id3v1Bytes = 128;
constexpr std::int64_t ApeFooterBytes = 32;
constexpr std::uint32_t ApeHasHeader = 1u << 31;

std::uint32_t littleEndian32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

} // namespace

std::int64_t trailingTagBytes(const AvSource& source, std::int64_t fileSize)
{
    std::int64_t end = fileSize;
    std::uint8_t id3[3] = {};
    if (end >= Id3v1Bytes && source.peek(end - Id3v1Bytes, id3, 3) == 3 &&
        std::memcmp(id3, "TAG", 3) == 0)
        end -= Id3v1Bytes;
    std::uint8_t footer[ApeFooterBytes] = {};
    if (end >= ApeFooterBytes &&
        source.peek(end - ApeFooterBytes, footer, int(ApeFooterBytes)) == int(ApeFooterBytes) &&
        std::memcmp(footer, "APETAGEX", 8) == 0) {
        // The size counts the items and the footer; a header before them is
        // counted apart.
        const std::int64_t size = littleEndian32(footer + 12);
        const std::int64_t whole =
            size + ((littleEndian32(footer + 20) & ApeHasHeader) != 0 ? ApeFooterBytes : 0);
        if (size >= ApeFooterBytes && whole <= end)
            end -= whole;
    }
    return fileSize - end;
}

} // namespace Zentiq::MediaProbe
