// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <string>

// A fuzzer's bytes as a stream of choices, zero past the end, so that any input
// describes something complete. Integers come about half the time from a table of
// edges (zero, one, the extremes of 32 and 64 bits), where arithmetic breaks.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size);

    bool empty() const { return position >= size; }

    std::uint8_t byte();
    bool flag();
    // A number from 0 to bound - 1; 0 when bound is 0.
    unsigned int below(unsigned int bound);
    qint64 int64();
    int int32();
    double real();
    // Up to maxLength raw bytes, so not always valid UTF-8 and possibly with
    // zero bytes inside.
    std::string text(std::size_t maxLength);
    // One of the given texts, or raw text when the choice falls past them.
    std::string oneOf(const char* const* texts, std::size_t count, std::size_t maxLength);

private:
    std::uint64_t raw(std::size_t bytes);

    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};
