// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Matroska's clusters walked block by block: each track's frames, their bytes
// and their times, from the whole file or from stretches of it.

#include "containers/matroskablocks.h"

#include "avsource.h"
#include "ratesampling.h"
#include "streamfacts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace Zentiq::MediaProbe {

namespace {

constexpr std::uint64_t ClusterId = 0x1F43B675, BlockGroupId = 0xA0, BlockId = 0xA1,
                        SimpleBlockId = 0xA3, TimestampId = 0xE7;
// Clusters walked whole: a few seconds of a screen recording or a phone's
// clip. Larger files are walked in two stretches and at their end.
constexpr std::int64_t WholeWalkBytes = std::int64_t(4) << 20;
constexpr std::int64_t HeadBytes = std::int64_t(256) << 10;

struct TrackBlocks
{
    std::int64_t frames = 0;
    std::int64_t blocks = 0;
    std::int64_t bytes = 0;
    // The earliest and latest block's time, in ticks of the timestamp scale.
    std::int64_t first = INT64_MAX;
    std::int64_t last = INT64_MIN;

    // From the first block's time to the last one's end, that block lasting
    // the average step.
    double ticks() const
    {
        return blocks >= 2 && last > first
                   ? double(last - first) * double(blocks) / double(blocks - 1)
                   : 0;
    }
};

struct BlockWalk
{
    std::int64_t frameBytes = 0;
    std::size_t walked = 0;
    std::map<std::uint64_t, TrackBlocks> tracks;
};

// The blocks of the clusters from from, up to the first element that does
// not end within bytes.
BlockWalk walkBlocks(ByteSpan bytes, std::size_t from)
{
    constexpr std::uint8_t LacingBits = 0x06;
    BlockWalk walk;
    walk.walked = from;
    std::int64_t clusterTime = 0;
    for (std::size_t at = from;;) {
        std::uint64_t id = 0;
        std::uint64_t size = 0;
        bool ignored = false;
        bool unknown = false;
        if (!ebmlNumber(bytes, at, true, id, ignored) ||
            !ebmlNumber(bytes, at, false, size, unknown))
            break;
        // Clusters and block groups are gone into; everything else is
        // passed over whole.
        if (id == ClusterId || id == BlockGroupId) {
            walk.walked = at;
            continue;
        }
        if (unknown || size > bytes.size() - at)
            break;
        if (id == TimestampId && size <= 8) {
            clusterTime = 0;
            for (std::size_t i = 0; i < size; ++i)
                clusterTime = clusterTime << 8 | bytes[at + i];
            // A time beyond what a block's offset can be added to is none.
            clusterTime =
                clusterTime >= 0 && clusterTime < (std::int64_t(1) << 48) ? clusterTime : 0;
        }
        if (id == SimpleBlockId || id == BlockId) {
            // The track's number, a time code of two bytes and the flags; a
            // laced block then counts its frames less one.
            std::size_t header = at;
            std::uint64_t track = 0;
            bool allOnes = false;
            if (!ebmlNumber(bytes, header, false, track, allOnes) || header + 3 - at > size)
                break;
            const bool laced = (bytes[header + 2] & LacingBits) != 0;
            if (laced && header + 4 - at > size)
                break;
            TrackBlocks& blocks = walk.tracks[track];
            blocks.frames += laced ? bytes[header + 3] + 1 : 1;
            ++blocks.blocks;
            const std::int64_t payload = std::int64_t(size - (header + 3 - at));
            blocks.bytes += payload;
            walk.frameBytes += payload;
            const std::int64_t time =
                clusterTime + std::int16_t(bytes[header] << 8 | bytes[header + 1]);
            blocks.first = std::min(blocks.first, time);
            blocks.last = std::max(blocks.last, time);
        }
        at += std::size_t(size);
        walk.walked = at;
    }
    return walk;
}

// Memory the stretches of a file are read into one after the other, left
// unset until read: every byte of a stretch is the file's.
class ReadBuffer
{
public:
    // count bytes from at; none where the file has fewer.
    ByteSpan read(const AvSource& source, std::int64_t at, std::int64_t count)
    {
        if (at < 0 || count <= 0 || count > INT_MAX)
            return {};
        const auto size = static_cast<std::size_t>(count);
        if (size > capacity) {
            bytes.reset(new std::uint8_t[size]);
            capacity = size;
        }
        if (source.peek(at, bytes.get(), int(size)) != int(size))
            return {};
        return {bytes.get(), size};
    }

private:
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t capacity = 0;
};

// Whether a cluster begins at at: its id, a size, and a time stamp first,
// as every muxer writes it.
bool clusterAt(ByteSpan bytes, std::size_t at)
{
    std::uint64_t id = 0;
    std::uint64_t size = 0;
    bool ignored = false;
    return ebmlNumber(bytes, at, true, id, ignored) && id == ClusterId &&
           ebmlNumber(bytes, at, false, size, ignored) &&
           ebmlNumber(bytes, at, true, id, ignored) && id == TimestampId;
}

// The first (or the last) place in bytes where a cluster begins; npos for
// none.
std::size_t clusterIn(ByteSpan bytes, bool last)
{
    constexpr std::uint8_t Mark[] = {0x1F, 0x43, 0xB6, 0x75};
    const std::uint8_t* const begin = bytes.data();
    const std::size_t size = bytes.size();
    if (size < sizeof Mark)
        return std::string::npos;
    if (!last) {
        for (std::size_t from = 0; from + sizeof Mark <= size;) {
            const void* found = ::memmem(begin + from, size - from, Mark, sizeof Mark);
            if (found == nullptr)
                return std::string::npos;
            const auto at = std::size_t(static_cast<const std::uint8_t*>(found) - begin);
            if (clusterAt(bytes, at))
                return at;
            from = at + 1;
        }
        return std::string::npos;
    }
    // Backwards, by the mark's first byte.
    for (std::size_t end = size - sizeof Mark + 1; end > 0;) {
        const void* found = ::memrchr(begin, Mark[0], end);
        if (found == nullptr)
            return std::string::npos;
        const auto at = std::size_t(static_cast<const std::uint8_t*>(found) - begin);
        if (std::memcmp(begin + at, Mark, sizeof Mark) == 0 && clusterAt(bytes, at))
            return at;
        end = at;
    }
    return std::string::npos;
}

// Of each track, its bytes and their time in ticks, and its first and last
// block's time, from the walks taken.
struct TrackFigures
{
    std::int64_t bytes = 0;
    double ticks = 0;
    TrackBlocks head;
    std::int64_t last = INT64_MIN;
};

// The streams are the listed tracks, one for one, of the same kinds.
bool streamsAreTracks(const TopLevel& top, const ProbeContainer& values)
{
    constexpr std::uint64_t VideoType = 1, AudioType = 2;
    if (values.streams.size() != top.tracks.size())
        return false;
    for (std::size_t i = 0; i < values.streams.size(); ++i) {
        const ProbeMediaType type = values.streams[i].type;
        if ((type == ProbeMediaType::Video) != (top.tracks[i].type == VideoType) ||
            (type == ProbeMediaType::Audio) != (top.tracks[i].type == AudioType))
            return false;
    }
    return true;
}

// The walks: the whole file where it is small, else two stretches, the
// first clusters and, where the file is cut, its last cluster. False where
// the clusters could not be followed.
bool walkFile(const AvSource& source, const TopLevel& top, std::int64_t fileSize, bool cut,
              std::map<std::uint64_t, TrackFigures>& figures, bool& whole)
{
    const std::int64_t rest = fileSize - top.payloadStart;
    whole = rest <= WholeWalkBytes;
    ReadBuffer buffer;
    if (whole) {
        const ByteSpan bytes = buffer.read(source, top.payloadStart, rest);
        const BlockWalk walk = walkBlocks(bytes, 0);
        if (bytes.empty() || (walk.walked != bytes.size() && !(cut && walk.walked > 0)))
            return false;
        for (const auto& [track, blocks] : walk.tracks)
            figures[track] = {blocks.bytes, blocks.ticks(), blocks, blocks.last};
        return true;
    }
    for (int third = 1; third <= 2; ++third) {
        const ByteSpan bytes = buffer.read(
            source, top.payloadStart + rest / 3 * third - RateSampleBytes / 2, RateSampleBytes);
        const std::size_t from = clusterIn(bytes, false);
        if (from == std::string::npos)
            return false;
        const BlockWalk walk = walkBlocks(bytes, from);
        // Far enough to stand for the stretch.
        if (walk.walked - from < bytes.size() / 2)
            return false;
        for (const auto& [track, blocks] : walk.tracks) {
            figures[track].bytes += blocks.bytes;
            figures[track].ticks += blocks.ticks();
        }
    }
    for (const auto& [track, blocks] :
         walkBlocks(buffer.read(source, top.payloadStart, HeadBytes), 0).tracks)
        figures[track].head = blocks;
    if (cut) {
        const ByteSpan tail = buffer.read(source, fileSize - RateSampleBytes, RateSampleBytes);
        const std::size_t from = clusterIn(tail, true);
        if (from == std::string::npos)
            return true;
        for (const auto& [track, blocks] : walkBlocks(tail, from).tracks)
            figures[track].last = blocks.last;
    }
    return true;
}

} // namespace

bool ebmlNumber(ByteSpan bytes, std::size_t& at, bool isId, std::uint64_t& value, bool& allOnes)
{
    if (at >= bytes.size() || bytes[at] == 0)
        return false;
    int length = 1;
    std::uint8_t marker = 0x80;
    while ((bytes[at] & marker) == 0) {
        marker >>= 1;
        ++length;
    }
    if (at + std::size_t(length) > bytes.size() || (isId && length > 4))
        return false;
    value = isId ? bytes[at] : bytes[at] & (marker - 1);
    allOnes = (bytes[at] & (marker - 1)) == marker - 1;
    for (int i = 1; i < length; ++i) {
        value = (value << 8) | bytes[at + std::size_t(i)];
        allOnes = allOnes && bytes[at + std::size_t(i)] == 0xff;
    }
    at += std::size_t(length);
    return true;
}

std::int64_t matroskaPacketBytes(const AvSource& source, const TopLevel& top, std::int64_t fileSize,
                                 std::int64_t sampleBytes)
{
    if (top.payloadStart < 0 || top.payloadStart >= fileSize || sampleBytes <= 0)
        return 0;
    const std::int64_t rest = fileSize - top.payloadStart;
    ReadBuffer buffer;
    const ByteSpan bytes = buffer.read(source, top.payloadStart, std::min(rest, sampleBytes));
    if (bytes.empty())
        return 0;
    const BlockWalk walk = walkBlocks(bytes, 0);
    if (std::int64_t(bytes.size()) == rest)
        return walk.walked == bytes.size() ? walk.frameBytes : 0;
    // Far enough to stand for the rest.
    if (walk.walked < bytes.size() / 2 || walk.walked == 0)
        return 0;
    return std::int64_t(double(rest) * double(walk.frameBytes) / double(walk.walked));
}

void takeBlockFigures(const AvSource& source, const TopLevel& top, ProbeContainer& values)
{
    if (top.payloadStart < 0 || top.payloadStart >= values.fileSize ||
        !streamsAreTracks(top, values))
        return;
    const bool cut = top.segmentEnd > values.fileSize;
    std::map<std::uint64_t, TrackFigures> figures;
    bool whole = false;
    if (!walkFile(source, top, values.fileSize, cut, figures, whole))
        return;
    const double microsecondsPerTick = double(top.tickNanoseconds) / 1e3;
    std::int64_t longest = NoValue;
    for (std::size_t i = 0; i < values.streams.size(); ++i) {
        ProbeStream& stream = values.streams[i];
        const auto found = figures.find(top.tracks[i].number);
        if (found == figures.end()) {
            stream.empty = stream.empty || whole;
            continue;
        }
        const TrackFigures& track = found->second;
        if (whole && stream.type == ProbeMediaType::Video && track.head.frames >= 2 &&
            track.head.last > track.head.first) {
            stream.countedFrames = track.head.frames;
            stream.countedSpan =
                std::llround(double(track.head.last - track.head.first) * microsecondsPerTick);
        }
        // The muxer's own length of the track, where the whole file was
        // walked and is all there: the last block's own length is in it.
        const std::int64_t tagged = whole && !cut ? taggedDuration(stream) : 0;
        const double microseconds = tagged > 0 ? double(tagged) : track.ticks * microsecondsPerTick;
        if (track.bytes > 0 && microseconds >= 1) {
            stream.layoutBytes = track.bytes;
            stream.layoutMicroseconds = std::llround(microseconds);
        }
        // A file cut short: its header's length is the whole's, its last
        // blocks end it.
        const TrackBlocks& head = track.head;
        if (!cut || head.blocks < 2 || track.last == INT64_MIN || track.last <= head.first ||
            stream.timeBase.num <= 0 || stream.timeBase.den <= 0)
            continue;
        const double step = double(head.last - head.first) / double(head.blocks - 1);
        const double length = (double(track.last - head.first) + step) * microsecondsPerTick;
        stream.duration = std::llround(length * double(stream.timeBase.den) /
                                       (1e6 * double(stream.timeBase.num)));
        longest = std::max(longest, std::int64_t(std::llround(length)));
    }
    if (longest != NoValue)
        values.duration = longest;
}

} // namespace Zentiq::MediaProbe
