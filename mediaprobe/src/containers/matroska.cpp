// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Matroska's EBML layout, read by element headers only: the DocType, the
// attachments the demuxer will read whole, and the blocks' frame bytes.

#include "containers/matroska.h"

#include "avsource.h"
#include "bitrates.h"
#include "containers/matroskablocks.h"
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
    if (!unknown && size < std::uint64_t(INT64_MAX - reader.position()))
        layout.segmentEnd = reader.position() + std::int64_t(size);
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
        if (!ebmlNumber(bytes, entry, true, id, ignored) ||
            !ebmlNumber(bytes, entry, false, length, ignored) || length > bytes.size() - entry)
            return {};
        const std::size_t end = entry + std::size_t(length);
        std::uint64_t number = 0;
        std::uint64_t type = 0;
        for (std::size_t child = entry; id == TrackEntryId && child < end;) {
            std::uint64_t childId = 0;
            std::uint64_t childLength = 0;
            if (!ebmlNumber(bytes, child, true, childId, ignored) ||
                !ebmlNumber(bytes, child, false, childLength, ignored) || childLength > end - child)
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
        if (!ebmlNumber(bytes, child, true, id, ignored) ||
            !ebmlNumber(bytes, child, false, length, ignored) || length > bytes.size() - child)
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
    // A track the muxer tagged with no duration has nothing in it.
    for (ProbeStream& stream : values.streams) {
        const std::string* tag = tagOf(stream.tags, TagKey::Duration);
        if (tag != nullptr && parseDurationTag(*tag) == 0)
            stream.empty = true;
    }
    takeBlockFigures(source, top, values);
}

std::string MatroskaLayout::familyId(const ProbeContainer& container) const
{
    return matroskaFamilyId(container);
}

} // namespace Zentiq::MediaProbe
