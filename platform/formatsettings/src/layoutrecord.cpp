// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/conf/layoutrecord.h>

#include <zentiq/core/property.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

namespace Zentiq::Conf {

namespace {

using namespace Speaker;

constexpr ChannelLayout Stereo = FrontLeft | FrontRight;
constexpr ChannelLayout Surround = Stereo | FrontCenter;
constexpr ChannelLayout Back = BackLeft | BackRight;
constexpr ChannelLayout Side = SideLeft | SideRight;
constexpr ChannelLayout Wide = FrontLeftOfCenter | FrontRightOfCenter;
constexpr ChannelLayout TopFront = TopFrontLeft | TopFrontRight;
constexpr ChannelLayout TopBack = TopBackLeft | TopBackRight;

constexpr int countBits(ChannelLayout layout)
{
    int count = 0;
    for (; layout != 0; layout &= layout - 1)
        ++count;
    return count;
}

constexpr LayoutRecord named(ChannelLayout layout, const char* name)
{
    return {layout, countBits(layout), name};
}

// Each name once, each value once, so both lookups are unambiguous.
constexpr LayoutRecord namedLayouts[] = {
    named(FrontCenter, "mono"),
    named(Stereo, "stereo"),
    named(Stereo | LowFrequency, "2.1"),
    named(Surround, "3.0"),
    named(Stereo | BackCenter, "3.0(back)"),
    named(Surround | BackCenter, "4.0"),
    named(Stereo | Back, "quad"),
    named(Stereo | Side, "quad(side)"),
    named(Surround | LowFrequency, "3.1"),
    named(Surround | Back, "5.0"),
    named(Surround | Side, "5.0(side)"),
    named(Surround | LowFrequency | BackCenter, "4.1"),
    named(Surround | LowFrequency | Back, "5.1"),
    named(Surround | LowFrequency | Side, "5.1(side)"),
    named(Surround | BackCenter | Side, "6.0"),
    named(Stereo | Wide | Side, "6.0(front)"),
    named(Surround | Back | BackCenter, "hexagonal"),
    named(Surround | LowFrequency | BackCenter | Side, "6.1"),
    named(Surround | LowFrequency | Back | BackCenter, "6.1(back)"),
    named(Stereo | LowFrequency | Wide | Side, "6.1(front)"),
    named(Surround | Back | Side, "7.0"),
    named(Surround | Wide | Side, "7.0(front)"),
    named(Surround | LowFrequency | Back | Side, "7.1"),
    named(Surround | LowFrequency | Back | Wide, "7.1(wide)"),
    named(Surround | LowFrequency | Wide | Side, "7.1(wide-side)"),
    named(Surround | Back | BackCenter | Side, "octagonal"),
    named(Stereo | Back | TopFront | TopBack, "cube"),
    named(Surround | LowFrequency | TopFront, "3.1.2"),
    named(Surround | LowFrequency | Back | TopFront, "5.1.2"),
    named(Surround | LowFrequency | Side | TopFront | TopBack, "5.1.4"),
    named(Surround | LowFrequency | Back | Side | TopFront, "7.1.2"),
    named(Surround | LowFrequency | Back | Side | TopFront | TopBack, "7.1.4"),
};

// Counts up to this have their records in a table made at compile time; the
// larger ones, which only a few rare files have, are made when asked for.
constexpr int TabledUnordered = 64;

constexpr std::array<char[12], TabledUnordered + 1> unorderedNames = [] {
    std::array<char[12], TabledUnordered + 1> names{};
    for (int count = 1; count <= TabledUnordered; ++count) {
        char* out = names[count];
        if (count >= 10)
            *out++ = static_cast<char>('0' + count / 10);
        *out++ = static_cast<char>('0' + count % 10);
        for (const char* suffix = " channels"; *suffix != '\0'; ++suffix)
            *out++ = *suffix;
    }
    return names;
}();

constexpr std::array<LayoutRecord, TabledUnordered + 1> unorderedLayouts = [] {
    std::array<LayoutRecord, TabledUnordered + 1> records{};
    for (int count = 1; count <= TabledUnordered; ++count)
        records[count] = {UnorderedChannels | ChannelLayout(count), count, unorderedNames[count]};
    return records;
}();

// The record of 1 to MaxUnorderedChannels unordered channels. Those beyond the
// table are kept for the life of the process once made, as every record
// handed out is; a map's nodes, and the names inside them, never move.
const LayoutRecord* unorderedRecord(int count)
{
    if (count <= TabledUnordered)
        return &unorderedLayouts[count];
    struct Made
    {
        std::string name;
        LayoutRecord record;
    };
    static std::mutex mutex;
    static std::map<int, Made> made;
    const std::lock_guard<std::mutex> lock(mutex);
    auto [it, inserted] = made.try_emplace(count);
    if (inserted) {
        it->second.name = std::to_string(count) + " channels";
        it->second.record = {UnorderedChannels | ChannelLayout(count), count,
                             it->second.name.c_str()};
    }
    return &it->second.record;
}

// "N channels" with N from 1 to MaxUnorderedChannels, without leading zeros;
// 0 for anything else.
int unorderedCount(const std::string& name)
{
    const auto space = name.find(' ');
    if (space == 0 || space > 5 || name.compare(space, std::string::npos, " channels") != 0)
        return 0;
    int count = 0;
    for (std::size_t i = 0; i < space; ++i) {
        if (name[i] < '0' || name[i] > '9' || (i == 0 && name[i] == '0'))
            return 0;
        count = count * 10 + (name[i] - '0');
    }
    return count <= MaxUnorderedChannels ? count : 0;
}

} // namespace

const LayoutRecord* LayoutRecord::Find(const std::string& name)
{
    // A name with an embedded zero byte is not the C string in the table.
    if (Core::CStringText(name).size() != name.size())
        return nullptr;
    const auto it = std::find_if(std::begin(namedLayouts), std::end(namedLayouts),
                                 [&](const LayoutRecord& record) { return name == record.name; });
    if (it != std::end(namedLayouts))
        return it;
    const int count = unorderedCount(name);
    return count != 0 ? unorderedRecord(count) : nullptr;
}

const LayoutRecord* LayoutRecord::Find(ChannelLayout layout)
{
    if (layout & UnorderedChannels) {
        const ChannelLayout count = layout & ~UnorderedChannels;
        return count >= 1 && count <= ChannelLayout(MaxUnorderedChannels)
                   ? unorderedRecord(static_cast<int>(count))
                   : nullptr;
    }
    const auto it =
        std::find_if(std::begin(namedLayouts), std::end(namedLayouts),
                     [&](const LayoutRecord& record) { return record.layout == layout; });
    return it != std::end(namedLayouts) ? it : nullptr;
}

} // namespace Zentiq::Conf
