// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Matroska's EBML layout, read by element headers only: the DocType, the
// attachments the demuxer will read whole, and the blocks' frame bytes.

#include "containers/matroska.h"

#include "avsource.h"
#include "bitrates.h"
#include "ratesampling.h"
#include "streamfacts.h"

#include <algorithm>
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

TopLevel readMatroskaTopLevel(const AvSource& source, std::int64_t attachmentLimit)
{
    constexpr std::uint64_t EbmlId = 0x1A45DFA3, DocTypeId = 0x4282, SegmentId = 0x18538067,
                            ClusterId = 0x1F43B675, AttachmentsId = 0x1941A469;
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

// The bytes of the frames in the blocks from the first cluster to the file's
// end, less the blocks' and clusters' own headers: counted from the first
// sampleBytes of clusters, all of them where they are no more, and otherwise
// their share applied to the rest. 0 when the clusters could not be followed.
std::int64_t matroskaPacketBytes(const AvSource& source, const TopLevel& layout,
                                 std::int64_t fileSize, std::int64_t sampleBytes)
{
    constexpr std::uint64_t ClusterId = 0x1F43B675, BlockGroupId = 0xA0, BlockId = 0xA1,
                            SimpleBlockId = 0xA3;
    if (layout.payloadStart < 0 || layout.payloadStart >= fileSize || sampleBytes <= 0)
        return 0;
    const std::int64_t rest = fileSize - layout.payloadStart;
    std::vector<std::uint8_t> bytes(std::size_t(std::min(rest, sampleBytes)));
    if (source.peek(layout.payloadStart, bytes.data(), int(bytes.size())) != int(bytes.size()))
        return 0;
    const bool whole = std::int64_t(bytes.size()) == rest;
    std::size_t at = 0;
    std::size_t walked = 0;
    std::int64_t frames = 0;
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
            walked = at;
            continue;
        }
        if (unknown || size > bytes.size() - at) {
            at = begin;
            break;
        }
        if (id == SimpleBlockId || id == BlockId) {
            // The track's number, a time code of two bytes and the flags.
            std::size_t header = at;
            std::uint64_t track = 0;
            bool allOnes = false;
            if (!numberIn(bytes, header, false, track, allOnes) || header + 3 - at > size)
                break;
            frames += std::int64_t(size - (header + 3 - at));
        }
        at += std::size_t(size);
        walked = at;
    }
    if (whole)
        return walked == bytes.size() ? frames : 0;
    // Far enough to stand for the rest.
    if (walked < bytes.size() / 2 || walked == 0)
        return 0;
    return std::int64_t(double(rest) * double(frames) / double(walked));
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
}

std::string MatroskaLayout::familyId(const ProbeContainer& container) const
{
    return matroskaFamilyId(container);
}

} // namespace Zentiq::MediaProbe
