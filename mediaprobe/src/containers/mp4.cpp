// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The ISO family's layout: which of MP4, QuickTime, 3GP, ... the brand names,
// and each track's rate from its fragments' sample sizes and durations.

#include "containers/mp4.h"

#include "avsource.h"
#include "names/tagkeys.h"
#include "streamfacts.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace Zentiq::MediaProbe {

namespace {

// Far more than the boxes at the top of any real file, and the most of
// fragment headers read in all: an hour of two-second fragments of two
// tracks holds a few megabytes of them.
constexpr int MaxTopBoxes = 200000;
constexpr std::int64_t MaxIndexBytes = std::int64_t(16) << 20;
constexpr std::int64_t MaxBoxBytes = std::int64_t(4) << 20;

struct TrackDefaults
{
    std::uint32_t duration = 0;
    std::uint32_t size = 0;
};

// Kept as doubles: a run's count and its defaults are the file's, and their
// products need not fit 64 bits.
struct TrackSum
{
    double bytes = 0;
    double ticks = 0;
    bool broken = false;
};

std::uint32_t be32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// A box within [at, end) of bytes: its type, where its payload begins and
// where it ends; false when its header does not fit.
bool boxAt(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t end, char type[4],
           std::size_t& payload, std::size_t& next)
{
    if (end - at < 8)
        return false;
    const std::uint32_t size = be32(bytes.data() + at);
    std::memcpy(type, bytes.data() + at + 4, 4);
    if (size < 8 || size > end - at)
        return false;
    payload = at + 8;
    next = at + size;
    return true;
}

// The children of [at, end) of the given type, each as its payload's range.
template <typename Each>
void children(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t end,
              const char* wanted, Each each)
{
    char type[4];
    std::size_t payload = 0;
    std::size_t next = 0;
    while (at < end && boxAt(bytes, at, end, type, payload, next)) {
        if (std::memcmp(type, wanted, 4) == 0)
            each(payload, next);
        at = next;
    }
}

// The defaults each track's samples have where the fragments leave them out.
void readTrackDefaults(const std::vector<std::uint8_t>& moov,
                       std::map<std::uint32_t, TrackDefaults>& defaults)
{
    children(moov, 0, moov.size(), "mvex", [&](std::size_t from, std::size_t to) {
        children(moov, from, to, "trex", [&](std::size_t box, std::size_t end) {
            if (end - box >= 24)
                defaults[be32(&moov[box + 4])] = {be32(&moov[box + 12]), be32(&moov[box + 16])};
        });
    });
}

void addTrackFragment(const std::vector<std::uint8_t>& moof, std::size_t from, std::size_t to,
                      const std::map<std::uint32_t, TrackDefaults>& defaults,
                      std::map<std::uint32_t, TrackSum>& sums)
{
    std::uint32_t track = 0;
    bool haveTrack = false;
    TrackDefaults fragment;
    children(moof, from, to, "tfhd", [&](std::size_t box, std::size_t end) {
        if (end - box < 8)
            return;
        const std::uint32_t flags = be32(&moof[box]) & 0xffffff;
        track = be32(&moof[box + 4]);
        haveTrack = true;
        const auto found = defaults.find(track);
        if (found != defaults.end())
            fragment = found->second;
        std::size_t at = box + 8 + ((flags & 0x01) != 0 ? 8 : 0) + ((flags & 0x02) != 0 ? 4 : 0);
        if ((flags & 0x08) != 0 && at + 4 <= end) {
            fragment.duration = be32(&moof[at]);
            at += 4;
        }
        if ((flags & 0x10) != 0 && at + 4 <= end)
            fragment.size = be32(&moof[at]);
    });
    if (!haveTrack)
        return;
    TrackSum& sum = sums[track];
    children(moof, from, to, "trun", [&](std::size_t box, std::size_t end) {
        if (end - box < 8) {
            sum.broken = true;
            return;
        }
        const std::uint32_t flags = be32(&moof[box]) & 0xffffff;
        const std::uint32_t count = be32(&moof[box + 4]);
        std::size_t at = box + 8 + ((flags & 0x01) != 0 ? 4 : 0) + ((flags & 0x04) != 0 ? 4 : 0);
        const std::size_t each = 4 * (((flags & 0x100) != 0) + ((flags & 0x200) != 0) +
                                      ((flags & 0x400) != 0) + ((flags & 0x800) != 0));
        if (at > end || (each > 0 && count > (end - at) / each)) {
            sum.broken = true;
            return;
        }
        // Every sample of the run takes the defaults.
        if (each == 0) {
            sum.ticks += double(count) * fragment.duration;
            sum.bytes += double(count) * fragment.size;
            return;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            sum.ticks += (flags & 0x100) != 0 ? be32(&moof[at]) : fragment.duration;
            at += (flags & 0x100) != 0 ? 4 : 0;
            sum.bytes += (flags & 0x200) != 0 ? be32(&moof[at]) : fragment.size;
            at += each - ((flags & 0x100) != 0 ? 4 : 0);
        }
    });
}

bool readBox(const AvSource& source, std::int64_t at, std::int64_t size,
             std::vector<std::uint8_t>& bytes)
{
    bytes.resize(std::size_t(size));
    return source.peek(at, bytes.data(), int(size)) == int(size);
}

// The file's top-level boxes that hold its index: the moov and the moofs,
// by place and size, from their headers alone.
struct IndexBox
{
    std::int64_t at = 0;
    std::int64_t size = 0;
    bool moov = false;
};

std::vector<IndexBox> indexBoxes(const AvSource& source, std::int64_t fileSize)
{
    std::vector<IndexBox> boxes;
    std::int64_t at = 0;
    for (int count = 0; count < MaxTopBoxes && at + 8 <= fileSize; ++count) {
        std::uint8_t header[16] = {};
        if (source.peek(at, header, sizeof header) < 8)
            break;
        std::int64_t size = be32(header);
        if (size == 1)
            size = std::int64_t(be32(header + 8)) << 32 | be32(header + 12);
        else if (size == 0)
            size = fileSize - at;
        if (size < 8 || size > fileSize - at)
            break;
        const bool moov = std::memcmp(header + 4, "moov", 4) == 0;
        if (moov || std::memcmp(header + 4, "moof", 4) == 0)
            boxes.push_back({at, size, moov});
        at += size;
    }
    return boxes;
}

std::string isoFamilyId(const ProbeContainer& container)
{
    const std::string* brandTag = tagOf(container.tags, TagKey::MajorBrand);
    std::string brand = brandTag != nullptr ? *brandTag : std::string();
    // Brands are four characters padded with spaces ("qt  ", "M4A ").
    while (!brand.empty() && brand.back() == ' ')
        brand.pop_back();
    if (brand == "qt")
        return "mov";
    if (startsWith(brand, "3g2"))
        return "3g2";
    if (startsWith(brand, "3gp") || startsWith(brand, "3ge") || startsWith(brand, "3gg"))
        return "3gp";
    if (isOneOf(brand, {"M4A", "M4B", "M4P"}))
        return "m4a";
    if (isOneOf(brand, {"mjp2", "mj2s"}))
        return "mj2";
    if (!brand.empty())
        return "mp4";
    // No file type box at all: the classic QuickTime layout, unless the name
    // says otherwise.
    const std::string& ext = container.extension;
    if (isOneOf(ext, {"mp4", "m4v"}))
        return "mp4";
    if (isOneOf(ext, {"m4a", "m4b"}))
        return "m4a";
    if (ext == "3gp")
        return "3gp";
    if (ext == "3g2")
        return "3g2";
    if (ext == "mj2")
        return "mj2";
    return "mov";
}

} // namespace

const Mp4Layout mp4Layout;

// A file whose samples are in fragments (moof, traf, trun) keeps an empty
// sample table in its moov, and FFmpeg's rate is that table's or a segment
// index's; the fragments' headers are the file's index, read whole up to a
// bound.
void Mp4Layout::takeFigures(const AvSource& source, const TopLevel&, ProbeContainer& values) const
{
    const std::vector<IndexBox> boxes = indexBoxes(source, values.fileSize);
    const bool fragments =
        std::any_of(boxes.begin(), boxes.end(), [](const IndexBox& box) { return !box.moov; });
    if (!fragments)
        return;
    std::map<std::uint32_t, TrackDefaults> defaults;
    std::map<std::uint32_t, TrackSum> sums;
    std::vector<std::uint8_t> bytes;
    std::int64_t indexBytes = 0;
    for (const IndexBox& box : boxes) {
        indexBytes += box.size;
        if (box.size > MaxBoxBytes || indexBytes > MaxIndexBytes ||
            !readBox(source, box.at, box.size, bytes))
            return;
        // The payload, less the box's own header.
        bytes.erase(bytes.begin(), bytes.begin() + 8);
        if (box.moov)
            readTrackDefaults(bytes, defaults);
        else
            children(bytes, 0, bytes.size(), "traf", [&](std::size_t from, std::size_t to) {
                addTrackFragment(bytes, from, to, defaults, sums);
            });
    }
    for (ProbeStream& stream : values.streams) {
        const auto found = sums.find(std::uint32_t(stream.trackId));
        // A track no fragment and no sample table holds a sample of, while
        // others' fragments are there.
        if (found == sums.end() && !sums.empty() && stream.indexedPackets == 0 &&
            stream.trackId > 0)
            stream.empty = true;
        if (found == sums.end() || found->second.broken || found->second.bytes <= 0 ||
            found->second.ticks <= 0 || stream.timeBase.num <= 0 || stream.timeBase.den <= 0)
            continue;
        const double rate = found->second.bytes * 8 * double(stream.timeBase.den) /
                            (found->second.ticks * double(stream.timeBase.num));
        // A rate beyond what a header can state is none.
        if (rate >= 1 && rate < 1e15)
            stream.bitRate = std::int64_t(rate + 0.5);
    }
}

std::string Mp4Layout::familyId(const ProbeContainer& container) const
{
    return isoFamilyId(container);
}

} // namespace Zentiq::MediaProbe
