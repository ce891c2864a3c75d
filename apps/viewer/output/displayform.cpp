// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "displayform.h"

#include <string>

namespace Zentiq {

namespace {

constexpr char32_t FirstStrongIsolate = 0x2068;
constexpr char32_t PopDirectionalIsolate = 0x2069;

bool isIsolateOpener(char32_t c)
{
    return c >= 0x2066 && c <= 0x2068; // LRI, RLI, FSI
}

bool isDirectionControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool isRightToLeft(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN;
}

// The placeholder shown for a control character, or 0 for a character shown
// as itself. The C0 controls have pictures of their own (U+2400 ...).
char32_t placeholderFor(char32_t c)
{
    if (c < 0x20)
        return 0x2400 + c;
    if (c == 0x7F)
        return 0x2421;
    // Line and paragraph separators split lines as a newline does.
    if (c == 0x2028 || c == 0x2029)
        return 0x2424;
    if (c >= 0x80 && c <= 0x9F)
        return 0xFFFD;
    return 0;
}

} // namespace

QString displayFormOf(const QString& name)
{
    const std::u32string codePoints = name.toStdU32String();
    bool isolate = false;
    bool changed = false;
    std::u32string shown;
    shown.reserve(codePoints.size() + 2);
    int openIsolates = 0;
    for (const char32_t c : codePoints) {
        if (const char32_t placeholder = placeholderFor(c)) {
            shown.push_back(placeholder);
            changed = true;
            continue;
        }
        if (isDirectionControl(c) || isRightToLeft(c))
            isolate = true;
        if (isIsolateOpener(c)) {
            ++openIsolates;
        } else if (c == PopDirectionalIsolate) {
            // A closer of an isolate the name did not open would close ours,
            // and let the rest of the name out; on its own it does nothing.
            if (openIsolates == 0) {
                changed = true;
                continue;
            }
            --openIsolates;
        }
        shown.push_back(c);
    }
    if (!isolate)
        return changed ? QString::fromStdU32String(shown) : name;

    // The closing isolate also ends every embedding and override the name
    // opened; isolates it opened are closed one by one first.
    for (; openIsolates > 0; --openIsolates)
        shown.push_back(PopDirectionalIsolate);
    shown.insert(shown.begin(), FirstStrongIsolate);
    shown.push_back(PopDirectionalIsolate);
    return QString::fromStdU32String(shown);
}

} // namespace Zentiq
