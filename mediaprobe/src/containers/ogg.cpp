// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Ogg's pages: where each stream of a chained file's first chain ends, and
// the packets' bytes apart from the pages' own.

#include "containers/ogg.h"

#include "avsource.h"
#include "bitrates.h"
#include "ratesampling.h"
#include "streamfacts.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Zentiq::MediaProbe {

namespace {

constexpr int HeaderSize = 27;
// A header with 255 segments of 255 bytes each.
constexpr int MaxPageSize = HeaderSize + 255 + 255 * 255;
constexpr std::uint8_t BeginsStream = 0x02;
// Streams one chain begins; far more than any real file multiplexes.
constexpr std::size_t MaxChainStreams = 64;

struct Page
{
    std::int64_t at = 0;
    std::int64_t size = 0;
    std::uint8_t flags = 0;
    std::int64_t granule = -1;
    std::uint32_t serial = 0;
    int headerBytes = 0;
};

std::uint32_t crcOf(const std::uint8_t* bytes, std::size_t count)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 0x80000000u) != 0 ? (value << 1) ^ 0x04c11db7u : value << 1;
            entries[i] = value;
        }
        return entries;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < count; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xff];
    return crc;
}

std::uint64_t littleEndian(const std::uint8_t* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The page that begins at offset, whole and with its checksum right: the
// pattern "OggS" alone also turns up inside packets.
bool pageAt(const AvSource& source, std::int64_t at, Page& page, std::vector<std::uint8_t>& buffer)
{
    buffer.resize(MaxPageSize);
    std::uint8_t* bytes = buffer.data();
    const int got = source.peek(at, bytes, HeaderSize + 255);
    if (got < HeaderSize || std::memcmp(bytes, "OggS", 4) != 0 || bytes[4] != 0)
        return false;
    const int segments = bytes[26];
    if (got < HeaderSize + segments)
        return false;
    int size = HeaderSize + segments;
    for (int i = 0; i < segments; ++i)
        size += bytes[HeaderSize + i];
    if (source.peek(at, bytes, size) != size)
        return false;
    const auto stored = static_cast<std::uint32_t>(littleEndian(bytes + 22, 4));
    std::memset(bytes + 22, 0, 4);
    if (crcOf(bytes, static_cast<std::size_t>(size)) != stored)
        return false;
    page.at = at;
    page.size = size;
    page.flags = bytes[5];
    page.granule = static_cast<std::int64_t>(littleEndian(bytes + 6, 8));
    page.serial = static_cast<std::uint32_t>(littleEndian(bytes + 14, 4));
    page.headerBytes = HeaderSize + segments;
    return true;
}

// The first whole page that begins in [from, before).
bool pageFrom(const AvSource& source, std::int64_t from, std::int64_t before, Page& page,
              std::vector<std::uint8_t>& buffer)
{
    std::vector<std::uint8_t> window(
        static_cast<std::size_t>(std::min<std::int64_t>(before - from + 3, MaxPageSize + 3)));
    const int got = source.peek(from, window.data(), static_cast<int>(window.size()));
    for (int i = 0; i + 4 <= got; ++i) {
        if (std::memcmp(window.data() + i, "OggS", 4) == 0 &&
            pageAt(source, from + i, page, buffer))
            return true;
    }
    return false;
}

// The last whole page that begins in the file's last two pages' length.
bool lastPage(const AvSource& source, std::int64_t fileSize, Page& page,
              std::vector<std::uint8_t>& buffer)
{
    const std::int64_t from = std::max<std::int64_t>(0, fileSize - 2 * MaxPageSize);
    std::vector<std::uint8_t> window(static_cast<std::size_t>(fileSize - from));
    const int got = source.peek(from, window.data(), static_cast<int>(window.size()));
    for (int i = got - 4; i >= 0; --i) {
        if (std::memcmp(window.data() + i, "OggS", 4) == 0 &&
            pageAt(source, from + i, page, buffer))
            return true;
    }
    return false;
}

// The size of the page at at and of its header, from the header alone: the
// pages that follow a whole one are read only so far.
bool pageHeaderAt(const AvSource& source, std::int64_t at, std::int64_t& size, int& headerBytes)
{
    std::uint8_t bytes[HeaderSize + 255];
    const int got = source.peek(at, bytes, sizeof bytes);
    if (got < HeaderSize || std::memcmp(bytes, "OggS", 4) != 0 || bytes[4] != 0 ||
        got < HeaderSize + bytes[26])
        return false;
    headerBytes = HeaderSize + bytes[26];
    size = headerBytes;
    for (int i = 0; i < bytes[26]; ++i)
        size += bytes[HeaderSize + i];
    return true;
}

// The packets' bytes and the pages' of the pages one after the other from
// the first whole one that begins in [from, before), up to before; a page cut
// short by the file's end (fileSize) is not counted.
void addPages(const AvSource& source, std::int64_t from, std::int64_t before, std::int64_t fileSize,
              std::int64_t& packets, std::int64_t& pages, std::vector<std::uint8_t>& buffer)
{
    Page page;
    if (!pageFrom(source, from, before, page, buffer))
        return;
    std::int64_t size = 0;
    int headerBytes = 0;
    for (std::int64_t at = page.at; at < before && pageHeaderAt(source, at, size, headerBytes);
         at += size) {
        if (at + size > fileSize)
            break;
        packets += size - headerBytes;
        pages += size;
    }
}

// Codecs whose Ogg granule position counts samples in the stream's time base,
// as FFmpeg's duration from the file's last page takes it.
bool granuleCountsSamples(const std::string& codec)
{
    return codec == "vorbis" || codec == "opus" || codec == "flac" || codec == "speex";
}

// Where each logical stream of the first chain ends, by its last granule
// position, in the order the chain's first pages begin them (the demuxer's
// stream order); -1 for a stream whose end was not found. Empty when the file
// is not chained: one chain ends where the file does, and the demuxer reads
// that end itself. The chains follow each other, so the first one's end is
// found by halving the file between a page of the first chain and one of
// another: a few dozen reads of at most two pages each.
std::vector<std::int64_t> oggFirstChainEnds(const AvSource& source, std::int64_t fileSize)
{
    std::vector<std::uint8_t> buffer;
    std::vector<std::uint32_t> serials;
    Page page;
    std::int64_t at = 0;
    while (serials.size() < MaxChainStreams && pageAt(source, at, page, buffer) &&
           (page.flags & BeginsStream) != 0) {
        serials.push_back(page.serial);
        at += page.size;
    }
    const auto inFirstChain = [&](const Page& candidate) {
        return std::find(serials.begin(), serials.end(), candidate.serial) != serials.end();
    };
    Page last;
    if (serials.empty() || !lastPage(source, fileSize, last, buffer) || inFirstChain(last))
        return {};

    // lo begins a page of the first chain, hi one of a later chain.
    std::int64_t lo = 0;
    std::int64_t hi = last.at;
    while (hi - lo > 2 * MaxPageSize) {
        const std::int64_t middle = lo + (hi - lo) / 2;
        if (!pageFrom(source, middle, hi, page, buffer))
            return {};
        (inFirstChain(page) ? lo : hi) = page.at;
    }
    std::vector<std::int64_t> ends(serials.size(), -1);
    for (at = lo; at < hi && pageAt(source, at, page, buffer) && inFirstChain(page);
         at += page.size) {
        const auto index = std::find(serials.begin(), serials.end(), page.serial) - serials.begin();
        // -1: no packet ends on this page.
        if (page.granule >= 0)
            ends[static_cast<std::size_t>(index)] = page.granule;
    }
    return ends;
}

// A chained file's next chain takes the demuxer's stream over, so the end it
// reads is the last chain's: the first chain's audio streams get their own
// (ProbeStream::chainEnd), where the codec's granule counts samples.
void takeOggChainEnds(const AvSource& source, ProbeContainer& values)
{
    const std::vector<std::int64_t> ends = oggFirstChainEnds(source, values.fileSize);
    if (ends.size() != values.streams.size())
        return;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        ProbeStream& stream = values.streams[i];
        if (ends[i] >= 0 && stream.type == ProbeMediaType::Audio &&
            granuleCountsSamples(stream.codecName))
            stream.chainEnd = ends[i];
    }
}

// Where the first page that ends a packet of media begins: the pages before
// it hold the streams' headers (granule 0), or the parts of one (-1), such
// as a cover picture in a comment header.
std::int64_t firstMediaPage(const AvSource& source, std::int64_t fileSize)
{
    std::vector<std::uint8_t> buffer;
    Page page;
    for (std::int64_t at = 0; at < fileSize && pageAt(source, at, page, buffer); at += page.size) {
        if (page.granule > 0)
            return at;
    }
    return -1;
}

// The bytes of the packets from the page at from to the file's end: counted
// page by page where that is no more than two samples' bytes, and otherwise
// the packets' share of the pages in two samples of that many bytes, a third
// and two thirds of the way in, applied to the rest. 0 when the pages could
// not be followed.
std::int64_t oggPacketBytes(const AvSource& source, std::int64_t from, std::int64_t fileSize,
                            std::int64_t sampleBytes)
{
    if (from < 0 || fileSize <= from)
        return 0;
    std::vector<std::uint8_t> buffer;
    std::int64_t packets = 0;
    std::int64_t pages = 0;
    if (fileSize - from <= 2 * sampleBytes) {
        addPages(source, from, fileSize, fileSize, packets, pages, buffer);
        // The pages must run to the file's end, or to a last one cut short:
        // a cut file lasts to its last whole page's granule, and its bytes
        // end there too.
        if (pages == fileSize - from)
            return packets;
        Page last;
        const bool cutShort =
            fileSize - from - pages < MaxPageSize && !pageAt(source, from + pages, last, buffer);
        return cutShort ? packets : 0;
    }
    for (int third = 1; third <= 2; ++third) {
        const std::int64_t start = from + (fileSize - from) / 3 * third - sampleBytes / 2;
        addPages(source, start, start + sampleBytes, fileSize, packets, pages, buffer);
    }
    if (pages < sampleBytes)
        return 0;
    return std::int64_t(double(fileSize - from) * double(packets) / double(pages));
}

// Each logical stream's packet bytes in a file small enough to walk page by
// page, its header pages left out (those before its first page that ends a
// packet of media), over its own length: streams beside each other that
// declare no rate, where the file's rest cannot be shared out.
void takeStreamBytes(const AvSource& source, ProbeContainer& values)
{
    if (values.fileSize > 2 * RateSampleBytes)
        return;
    struct Logical
    {
        std::uint32_t serial = 0;
        bool media = false;
        std::int64_t bytes = 0;
    };
    std::vector<Logical> streams;
    std::vector<std::uint8_t> buffer;
    Page page;
    std::int64_t at = 0;
    for (; at < values.fileSize && pageAt(source, at, page, buffer); at += page.size) {
        auto found = std::find_if(streams.begin(), streams.end(),
                                  [&](const Logical& s) { return s.serial == page.serial; });
        if (found == streams.end()) {
            // A stream begun after the first chain's: another chain.
            if ((page.flags & BeginsStream) == 0 || streams.size() >= MaxChainStreams ||
                std::any_of(streams.begin(), streams.end(),
                            [](const Logical& s) { return s.media; }))
                return;
            streams.push_back({page.serial, false, 0});
            found = streams.end() - 1;
        }
        found->media = found->media || page.granule > 0;
        if (found->media)
            found->bytes += page.size - page.headerBytes;
    }
    // The pages must run to the file's end, the streams be the demuxer's.
    if (at != values.fileSize || streams.size() != values.streams.size())
        return;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        ProbeStream& stream = values.streams[i];
        const std::int64_t duration = microseconds(stream.duration, stream.timeBase);
        if (streams[i].bytes > 0 && duration > 0) {
            stream.layoutBytes = streams[i].bytes;
            stream.layoutMicroseconds = duration;
        }
    }
}

} // namespace

const OggLayout oggLayout;

void OggLayout::takeFigures(const AvSource& source, const TopLevel&, ProbeContainer& values) const
{
    takeOggChainEnds(source, values);
    if (!restGivesARate(values)) {
        takeStreamBytes(source, values);
        return;
    }
    // The demuxer places its first packet on the page after the one it
    // begins on where a long comment header comes first.
    const std::int64_t media = firstMediaPage(source, values.fileSize);
    const std::int64_t from = media >= 0 && media < values.headerSize ? media : values.headerSize;
    values.packetBytes = oggPacketBytes(source, from, values.fileSize, RateSampleBytes);
}

} // namespace Zentiq::MediaProbe
