// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "fuzzinput.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The position of an entry is part of the input format: inserting or reordering values changes
// what a saved input decodes to. Up to 42 entries, the 128 choices in int64() reach each one with
// both its neighbours.
constexpr qint64 edgeValues[] = {
    0,
    1,
    -1,
    2,
    1000,
    999999,
    1000000,
    86399999999, // the last microsecond of a day
    86400000000,
    std::numeric_limits<int>::max(),
    qint64(std::numeric_limits<int>::max()) + 1,
    std::numeric_limits<int>::min(),
    qint64(std::numeric_limits<int>::min()) - 1,
    std::numeric_limits<unsigned int>::max(),
    qint64(std::numeric_limits<unsigned int>::max()) + 1,
    std::numeric_limits<qint64>::max(),
    std::numeric_limits<qint64>::max() - 1,
    std::numeric_limits<qint64>::min(),
    std::numeric_limits<qint64>::min() + 1,
    std::numeric_limits<long>::max() / 1000,
};

const double edgeReals[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    23.976023976023978,
    1e-300,
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    9.3e18,
    2147483648.0,
};

} // namespace

FuzzInput::FuzzInput(const std::uint8_t* data, std::size_t size) : data(data), size(size)
{}

// Past the end it yields zeros without moving on, so an exhausted input still decodes the same way
// each time: int64() gives 0, real() 0.0 and oneOf() its first text.
std::uint8_t FuzzInput::byte()
{
    return position < size ? data[position++] : 0;
}

bool FuzzInput::flag()
{
    return (byte() & 1) != 0;
}

// A bound of 0 consumes no byte. One byte is drawn otherwise, so results above 255 cannot occur
// however large the bound.
unsigned int FuzzInput::below(unsigned int bound)
{
    return bound == 0 ? 0 : byte() % bound;
}

// The first byte read ends up highest; if only 0x01 is left, raw(8) is 1 << 56.
std::uint64_t FuzzInput::raw(std::size_t bytes)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value = value << 8 | byte();
    return value;
}

qint64 FuzzInput::int64()
{
    const std::uint8_t choice = byte();
    constexpr auto edges = sizeof(edgeValues) / sizeof(edgeValues[0]);
    if (choice < 128) {
        // Choice 47 with 20 edges takes entry 7, 86399999999, and 47 / 20 % 3 = 2 adds one:
        // 86400000000.
        const qint64 edge = edgeValues[choice % edges];
        // Neighbours of an edge matter as much as the edge itself.
        switch (choice / edges % 3) {
        // The limits stay as they are, since stepping past them would be signed overflow.
        case 1:
            return edge == std::numeric_limits<qint64>::min() ? edge : edge - 1;
        case 2:
            return edge == std::numeric_limits<qint64>::max() ? edge : edge + 1;
        default:
            return edge;
        }
    }
    // One sign-extended byte: small values from -128 to 127.
    if (choice < 192)
        return static_cast<qint64>(static_cast<std::int8_t>(byte()));
    return static_cast<qint64>(raw(8));
}

int FuzzInput::int32()
{
    const qint64 value = int64();
    // Wraps on purpose: a 64-bit edge becomes some 32-bit value, often an edge too.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

double FuzzInput::real()
{
    const std::uint8_t choice = byte();
    constexpr auto edges = sizeof(edgeReals) / sizeof(edgeReals[0]);
    if (choice < 128)
        return edgeReals[choice % edges];
    // Any bit pattern may come out, including NaNs with odd payloads and subnormals.
    const std::uint64_t bits = raw(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string FuzzInput::text(std::size_t maxLength)
{
    // The length byte is consumed even when the text stays empty; the text is cut short, not
    // zero-padded, when the input ends.
    const std::size_t length = std::min<std::size_t>(byte(), maxLength);
    std::string result;
    result.reserve(length);
    for (std::size_t i = 0; i < length && !empty(); ++i)
        result.push_back(static_cast<char>(byte()));
    return result;
}

std::string FuzzInput::oneOf(const char* const* texts, std::size_t count, std::size_t maxLength)
{
    const std::uint8_t choice = byte();
    // With 6 texts, choices 0 to 11 pick a listed one and the rest read free text. A count of 0
    // fails this test, so the modulo never divides by zero.
    if (choice < count * 2)
        return texts[choice % count];
    return text(maxLength);
}
