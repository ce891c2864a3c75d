// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "mediafacts.h"

#include <QtGlobal>

#include <optional>
#include <string>

namespace Zentiq {

// What --json prints: one array with an object for each file named, in the
// order given, written as each file's answer comes. docs/json.md is its
// schema; SchemaVersion changes with any change to it.
class JsonWriter
{
public:
    static constexpr int SchemaVersion = 1;

    // The text of one file's object. name is the file's name as given, as
    // bytes; reason is empty for a file that was read.
    static std::string object(const std::string& name, std::optional<qint64> size,
                              const MediaFacts* facts, const std::string& reason);
    // text as a JSON string: UTF-8 passed through, control characters
    // escaped, and each byte that is not part of valid UTF-8 written as the
    // lone surrogate \udcXX, XX the byte (the escape of Python's
    // "surrogateescape"), so no byte is lost.
    static std::string string(const std::string& text);
    // Microseconds as seconds with their fraction: "2.04", "0.0".
    static std::string seconds(qint64 microseconds);
    // The shortest text that reads back as the same double, with a point.
    static std::string decimal(double value);

    // What goes before the first object, between two and after the last.
    static std::string begin() { return "[\n"; }
    static std::string between() { return ",\n"; }
    static std::string end(bool any) { return any ? "\n]\n" : "]\n"; }
};

} // namespace Zentiq
