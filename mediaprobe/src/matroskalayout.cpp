// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "matroskalayout.h"

#include "avsource.h"

#include <zentiq/core/property.h>

namespace Zentiq::MediaProbe {

namespace {

// Checks for an EBML header, takes the document type from its children, then steps through the
// segment's children up to the first cluster, adding up attachment sizes. The reader's position
// carries the walk: element() leaves it at the start of the payload, text() looks at the payload
// without moving, and skip() must follow to reach the next sibling. What was gathered before a
// broken header is still returned.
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
        // Compared by subtraction, since adding a size taken from the file could overflow before
        // the check.
        if (size > std::uint64_t(INT64_MAX - at))
            return false;
        at += static_cast<std::int64_t>(size);
        return true;
    }

    std::string text(std::uint64_t size) const
    {
        char buffer[32] = {};
        // A text of 32 bytes or more is not cut short: nothing is read and the result is empty.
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
        // A zero first byte has no marker bit, and the loop below would never end on it.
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
        // Ids keep the marker bit and sizes drop it: the bytes 0x40 0x02 are the id 0x4002 but the
        // size 2.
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

} // namespace

MatroskaLayout matroskaLayout(const AvSource& source, std::int64_t attachmentLimit)
{
    constexpr std::uint64_t EbmlId = 0x1A45DFA3, DocTypeId = 0x4282, SegmentId = 0x18538067,
                            ClusterId = 0x1F43B675, AttachmentsId = 0x1941A469;
    MatroskaLayout layout;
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
    // An unknown size is accepted here, because the segment's size is not used.
    if (!reader.element(id, size, unknown) || id != SegmentId)
        return layout;
    // The header's elements up to the first cluster: a handful in real files.
    for (int count = 0; count < 4096 && reader.element(id, size, unknown); ++count) {
        // Without a size there is no telling where the next sibling starts.
        if (id == ClusterId || unknown)
            break;
        // The size is compared before the signed cast. With a limit of 1 GiB, an element of 3 GiB
        // sets the total to 2 GiB, still above the limit.
        if (id == AttachmentsId)
            layout.attachmentBytes = size < std::uint64_t(attachmentLimit) * 2
                                         ? layout.attachmentBytes + std::int64_t(size)
                                         : attachmentLimit * 2;
        if (!reader.skip(size))
            break;
    }
    return layout;
}

} // namespace Zentiq::MediaProbe
