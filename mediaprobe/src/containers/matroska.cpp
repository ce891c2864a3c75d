// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Matroska's EBML layout, read by element headers only: the DocType, the
// attachments the demuxer will read whole, and the blocks' frame bytes.

#include "containers/matroska.h"

#include "avsource.h"
#include "bitrates.h"
#include "names/tagkeys.h"
#include "ratesampling.h"
#include "streamfacts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <zentiq/core/property.h>

namespace Zentiq::MediaProbe {

namespace {

// Clusters walked block by block to count a track's frames: a few seconds of
// a screen recording or a phone's clip.
constexpr std::int64_t WholeWalkBytes = std::int64_t(4) << 20;

class EbmlReader
{
public:
    EbmlReader(const AvSource& source, std::int64_t at) : source(source), at(at) {}

    // An element's id (marker kept) and size; false at the end or on a broken
    // header. unknownSize: the size is all ones, "to the end of the parent".
    bool element(std::uint64_t& id, std::uint64_t& size, bool& unknownSize)
    {
        bool ignored = false;
        return number(id, true, ignored) && number(size, false, unknownSize);
    }

    bool skip(std::uint64_t size)
    {
        if (size > std::uint64_t(INT64_MAX - at))
            return false;
        at += static_cast<std::int64_t>(size);
        return true;
    }

    std::string text(std::uint64_t size) const
    {
        char buffer[32] = {};
        const int wanted = size < sizeof buffer ? static_cast<int>(size) : 0;
        const int count =
            wanted > 0 ? source.peek(at, reinterpret_cast<std::uint8_t*>(buffer), wanted) : 0;
        return count == wanted ? std::string(Core::CStringText({buffer, std::size_t(count)}))
                               : std::string();
    }

    std::int64_t position() const { return at; }
    void moveTo(std::int64_t position) { at = position; }

private:
    bool number(std::uint64_t& value, bool isId, bool& allOnes)
    {
        std::uint8_t bytes[8] = {};
        const int count = source.peek(at, bytes, sizeof bytes);
        if (count <= 0 || bytes[0] == 0)
            return false;
        int length = 1;
        std::uint8_t marker = 0x80;
        while ((bytes[0] & marker) == 0) {
            marker >>= 1;
            ++length;
        }
        if (length > count || (isId && length > 4))
            return false;
        value = isId ? bytes[0] : bytes[0] & (marker - 1);
        allOnes = (bytes[0] & (marker - 1)) == marker - 1;
        for (int i = 1; i < length; ++i) {
            value = (value << 8) | bytes[i];
            allOnes = allOnes && bytes[i] == 0xff;
        }
        at += length;
        return true;
    }

    const AvSource& source;
    std::int64_t at;
};

std::vector<ListedTrack> listedTracks(const AvSource& source, std::int64_t at, std::uint64_t size);

std::int64_t timestampScale(const AvSource& source, std::int64_t at, std::uint64_t size);

TopLevel readMatroskaTopLevel(const AvSource& source, std::int64_t attachmentLimit)
{
    constexpr std::uint64_t EbmlId = 0x1A45DFA3, DocTypeId = 0x4282, SegmentId = 0x18538067,
                            ClusterId = 0x1F43B675, AttachmentsId = 0x1941A469,
                            TracksId = 0x1654AE6B, InfoId = 0x1549A966;
    TopLevel layout;
    EbmlReader reader(source, 0);
    std::uint64_t id = 0;
    std::uint64_t size = 0;
    bool unknown = false;
    if (!reader.element(id, size, unknown) || id != EbmlId || unknown)
        return layout;
    // The EBML header holds a few short fields; a large one is no Matroska.
    if (size > 4096)
        return layout;
    const std::int64_t headerEnd = reader.position() + static_cast<std::int64_t>(size);
    while (reader.position() < headerEnd && reader.element(id, size, unknown) && !unknown) {
        if (id == DocTypeId)
            layout.docType = reader.text(size);
        if (!reader.skip(size))
            return layout;
    }
    reader.moveTo(headerEnd);
    if (!reader.element(id, size, unknown) || id != SegmentId)
        return layout;
    // The header's elements up to the first cluster: a handful in real files.
    for (int count = 0; count < 4096; ++count) {
        const std::int64_t at = reader.position();
        if (!reader.element(id, size, unknown))
            break;
        if (id == ClusterId)
            layout.payloadStart = at;
        if (id == ClusterId || unknown)
            break;
        if (id == AttachmentsId)
            layout.attachmentBytes = size < std::uint64_t(attachmentLimit) * 2
                                         ? layout.attachmentBytes + std::int64_t(size)
                                         : attachmentLimit * 2;
        if (id == TracksId)
            layout.tracks = listedTracks(source, reader.position(), size);
        if (id == InfoId)
            layout.tickNanoseconds = timestampScale(source, reader.position(), size);
        if (!reader.skip(size))
            break;
    }
    return layout;
}

// An EBML number in memory: an id with its marker kept, or a size without
// it; false past the end or on a broken one.
bool numberIn(const std::vector<std::uint8_t>& bytes, std::size_t& at, bool isId,
              std::uint64_t& value, bool& allOnes)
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

// The numbers and types of the tracks the Tracks element lists, in its order
// (the demuxer's order of its streams).
std::vector<ListedTrack> listedTracks(const AvSource& source, std::int64_t at, std::uint64_t size)
{
    constexpr std::uint64_t TrackEntryId = 0xAE, TrackNumberId = 0xD7, TrackTypeId = 0x83;
    // A track entry is a few hundred bytes; codec records add a few more.
    if (size > (std::uint64_t(1) << 20))
        return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (source.peek(at, bytes.data(), int(bytes.size())) != int(bytes.size()))
        return {};
    const auto unsignedAt = [&](std::size_t from, std::uint64_t length) {
        std::uint64_t value = 0;
        for (std::uint64_t i = 0; i < length && i < 8; ++i)
            value = value << 8 | bytes[from + i];
        return value;
    };
    std::vector<ListedTrack> tracks;
    std::size_t entry = 0;
    while (entry < bytes.size()) {
        std::uint64_t id = 0;
        std::uint64_t length = 0;
        bool ignored = false;
        if (!numberIn(bytes, entry, true, id, ignored) ||
            !numberIn(bytes, entry, false, length, ignored) || length > bytes.size() - entry)
            return {};
        const std::size_t end = entry + std::size_t(length);
        std::uint64_t number = 0;
        std::uint64_t type = 0;
        for (std::size_t child = entry; id == TrackEntryId && child < end;) {
            std::uint64_t childId = 0;
            std::uint64_t childLength = 0;
            if (!numberIn(bytes, child, true, childId, ignored) ||
                !numberIn(bytes, child, false, childLength, ignored) || childLength > end - child)
                return {};
            if (childId == TrackNumberId)
                number = unsignedAt(child, childLength);
            if (childId == TrackTypeId)
                type = unsignedAt(child, childLength);
            child += std::size_t(childLength);
        }
        if (id == TrackEntryId && number > 0)
            tracks.push_back({number, type});
        entry = end;
    }
    return tracks;
}

// The nanoseconds of one tick of the blocks' time codes, from the segment's
// Info; Matroska's default where it says none.
std::int64_t timestampScale(const AvSource& source, std::int64_t at, std::uint64_t size)
{
    constexpr std::uint64_t TimestampScaleId = 0x2AD7B1;
    constexpr std::int64_t DefaultScale = 1000000;
    if (size > 4096)
        return DefaultScale;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (source.peek(at, bytes.data(), int(bytes.size())) != int(bytes.size()))
        return DefaultScale;
    for (std::size_t child = 0; child < bytes.size();) {
        std::uint64_t id = 0;
        std::uint64_t length = 0;
        bool ignored = false;
        if (!numberIn(bytes, child, true, id, ignored) ||
            !numberIn(bytes, child, false, length, ignored) || length > bytes.size() - child)
            break;
        if (id == TimestampScaleId && length > 0 && length <= 4) {
            std::int64_t scale = 0;
            for (std::size_t i = 0; i < length; ++i)
                scale = scale << 8 | bytes[child + i];
            return scale > 0 ? scale : DefaultScale;
        }
        child += std::size_t(length);
    }
    return DefaultScale;
}

// What the blocks from the first cluster on hold: their frames' bytes (less
// the blocks' and clusters' own headers) and each track's count of frames,
// over the bytes walked.
struct TrackFrames
{
    std::int64_t count = 0;
    // The earliest and latest block's time, in ticks of the timestamp scale.
    std::int64_t first = INT64_MAX;
    std::int64_t last = INT64_MIN;
};

struct BlockWalk
{
    std::int64_t frameBytes = 0;
    std::size_t walked = 0;
    std::map<std::uint64_t, TrackFrames> tracks;
};

BlockWalk walkBlocks(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::uint64_t ClusterId = 0x1F43B675, BlockGroupId = 0xA0, BlockId = 0xA1,
                            SimpleBlockId = 0xA3, TimestampId = 0xE7;
    constexpr std::uint8_t LacingBits = 0x06;
    BlockWalk walk;
    std::int64_t clusterTime = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t begin = at;
        std::uint64_t id = 0;
        std::uint64_t size = 0;
        bool ignored = false;
        bool unknown = false;
        if (!numberIn(bytes, at, true, id, ignored) || !numberIn(bytes, at, false, size, unknown))
            break;
        // Clusters and block groups are gone into; everything else is
        // passed over whole.
        if (id == ClusterId || id == BlockGroupId) {
            walk.walked = at;
            continue;
        }
        if (unknown || size > bytes.size() - at) {
            at = begin;
            break;
        }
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
            if (!numberIn(bytes, header, false, track, allOnes) || header + 3 - at > size)
                break;
            const bool laced = (bytes[header + 2] & LacingBits) != 0;
            if (laced && header + 4 - at > size)
                break;
            TrackFrames& frames = walk.tracks[track];
            frames.count += laced ? bytes[header + 3] + 1 : 1;
            const auto relative = std::int16_t(bytes[header] << 8 | bytes[header + 1]);
            frames.first = std::min(frames.first, clusterTime + relative);
            frames.last = std::max(frames.last, clusterTime + relative);
            walk.frameBytes += std::int64_t(size - (header + 3 - at));
        }
        at += std::size_t(size);
        walk.walked = at;
    }
    return walk;
}

// The bytes from the first cluster on, up to sampleBytes of them; empty when
// they could not be read.
std::vector<std::uint8_t> clusterBytes(const AvSource& source, const TopLevel& layout,
                                       std::int64_t fileSize, std::int64_t sampleBytes)
{
    if (layout.payloadStart < 0 || layout.payloadStart >= fileSize || sampleBytes <= 0)
        return {};
    const std::int64_t rest = fileSize - layout.payloadStart;
    std::vector<std::uint8_t> bytes(std::size_t(std::min(rest, sampleBytes)));
    if (source.peek(layout.payloadStart, bytes.data(), int(bytes.size())) != int(bytes.size()))
        return {};
    return bytes;
}

// The bytes of the frames in the blocks from the first cluster to the file's
// end: counted from the first sampleBytes of clusters, all of them where they
// are no more, and otherwise their share applied to the rest. 0 when the
// clusters could not be followed.
std::int64_t matroskaPacketBytes(const AvSource& source, const TopLevel& layout,
                                 std::int64_t fileSize, std::int64_t sampleBytes)
{
    const std::vector<std::uint8_t> bytes = clusterBytes(source, layout, fileSize, sampleBytes);
    if (bytes.empty())
        return 0;
    const std::int64_t rest = fileSize - layout.payloadStart;
    const BlockWalk walk = walkBlocks(bytes);
    if (std::int64_t(bytes.size()) == rest)
        return walk.walked == bytes.size() ? walk.frameBytes : 0;
    // Far enough to stand for the rest.
    if (walk.walked < bytes.size() / 2 || walk.walked == 0)
        return 0;
    return std::int64_t(double(rest) * double(walk.frameBytes) / double(walk.walked));
}

// Each track's frames, where the file's blocks are few enough to walk them
// all: a track's default duration is only its first step, and a track of no
// blocks has nothing in it. A track the muxer tagged with no duration is
// empty too.
void countFrames(const AvSource& source, const TopLevel& layout, ProbeContainer& values)
{
    constexpr std::uint64_t VideoType = 1, AudioType = 2;
    for (ProbeStream& stream : values.streams) {
        const std::string* tag = tagOf(stream.tags, TagKey::Duration);
        if (tag != nullptr && parseDurationTag(*tag) == 0)
            stream.empty = true;
    }
    // Which stream is which track is known where each listed track has one.
    if (values.streams.size() != layout.tracks.size() ||
        values.fileSize - layout.payloadStart > WholeWalkBytes)
        return;
    for (std::size_t i = 0; i < values.streams.size(); ++i) {
        const ProbeMediaType type = values.streams[i].type;
        if ((type == ProbeMediaType::Video) != (layout.tracks[i].type == VideoType) ||
            (type == ProbeMediaType::Audio) != (layout.tracks[i].type == AudioType))
            return;
    }
    const std::vector<std::uint8_t> bytes =
        clusterBytes(source, layout, values.fileSize, WholeWalkBytes);
    const BlockWalk walk = walkBlocks(bytes);
    if (bytes.empty() || walk.walked != bytes.size())
        return;
    for (std::size_t i = 0; i < values.streams.size(); ++i) {
        ProbeStream& stream = values.streams[i];
        const auto found = walk.tracks.find(layout.tracks[i].number);
        if (found == walk.tracks.end()) {
            stream.empty = true;
            continue;
        }
        if (stream.type != ProbeMediaType::Video || found->second.count < 2 ||
            found->second.last <= found->second.first)
            continue;
        stream.countedFrames = found->second.count;
        stream.countedSpan = std::llround(double(found->second.last - found->second.first) *
                                          double(layout.tickNanoseconds) / 1e3);
    }
}

// Codecs a WebM file may carry; anything else means the file is Matroska.
bool isWebMCodec(const std::string& codec)
{
    return isOneOf(codec, {"vp8", "vp9", "av1", "opus", "vorbis"});
}

std::string matroskaFamilyId(const ProbeContainer& container)
{
    // The file says which it is; the name and codecs only where it does not.
    if (container.docType == "webm")
        return "webm";
    if (container.docType == "matroska")
        return "matroska";
    if (isOneOf(container.extension, {"mkv", "mka", "mk3d", "mks"}))
        return "matroska";
    const bool allWebM =
        std::all_of(container.streams.begin(), container.streams.end(), [](const ProbeStream& s) {
            return s.type == ProbeMediaType::Other || isWebMCodec(s.codecName);
        });
    return allWebM ? "webm" : "matroska";
}

} // namespace

const MatroskaLayout matroskaLayout;

TopLevel MatroskaLayout::readTopLevel(const AvSource& source, std::int64_t attachmentLimit) const
{
    return readMatroskaTopLevel(source, attachmentLimit);
}

void MatroskaLayout::takeFigures(const AvSource& source, const TopLevel& top,
                                 ProbeContainer& values) const
{
    // A stream of many small frames (TrueHD's 1200 a second) spends a tenth of
    // its bytes on the blocks' headers.
    if (restGivesARate(values))
        values.packetBytes =
            matroskaPacketBytes(source, top, values.fileSize, 2 * RateSampleBytes / 8);
    countFrames(source, top, values);
}

std::string MatroskaLayout::familyId(const ProbeContainer& container) const
{
    return matroskaFamilyId(container);
}

} // namespace Zentiq::MediaProbe
