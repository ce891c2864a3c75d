// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zentiq::MediaProbe {

using Bytes = std::vector<std::uint8_t>;

// Reads bits most significant first. Reading past the end sets failed and
// gives zeros, so a parser checks once at the end rather than at every field.
class BitReader
{
public:
    explicit BitReader(const Bytes& bytes) : bytes(bytes) {}

    std::uint64_t bits(int count)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (position >= bytes.size() * 8) {
                failed = true;
                return 0;
            }
            const std::uint8_t byte = bytes[position / 8];
            value = (value << 1) | ((byte >> (7 - position % 8)) & 1u);
            ++position;
        }
        return value;
    }

    bool flag() { return bits(1) != 0; }
    void skip(int count) { bits(count); }

    // Exp-Golomb, unsigned. Values beyond 32 bits are no field of these
    // syntaxes: they mark the record as broken.
    std::uint64_t ue()
    {
        int zeros = 0;
        while (!failed && !flag()) {
            if (++zeros > 31) {
                failed = true;
                return 0;
            }
        }
        return (std::uint64_t(1) << zeros) - 1 + bits(zeros);
    }

    std::int64_t se()
    {
        const std::uint64_t code = ue();
        return (code & 1u) != 0 ? std::int64_t((code + 1) / 2) : -std::int64_t(code / 2);
    }

    bool ok() const { return !failed; }

private:
    const Bytes& bytes;
    std::size_t position = 0;
    bool failed = false;
};

} // namespace Zentiq::MediaProbe
