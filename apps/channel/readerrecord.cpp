// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerrecord.h"

#include "readerreasons.h"

#include <zentiq/core/property.h>

#include <cstdint>
#include <cstring>

namespace Zentiq {

namespace {

using Zentiq::ClientAPI::MediaSourceInfo;
using Zentiq::Core::Property;

namespace Limits = ReaderRecordLimits;

// Both ends are the same build on the same machine, so numbers go in the
// machine's own byte order.

constexpr char Ellipsis[] = "\xE2\x80\xA6"; // U+2026

// The byte after the request id, which decides how the rest of a record is laid out. A Failure
// holds one text, the reason. A Description holds the format id, a counted list of property trees
// and a counted list of id and name pairs. encodeRecord writes these in one pass through the put
// functions, and decodeFields reads them back in the same order through a Decoder, so a change to
// either side needs the same change to the other.
enum class Kind : std::uint8_t
{
    Failure = 0,
    Description = 1
};

// Copies the value's own bytes, so T has to be trivially copyable and its width is part of the
// format. That is why callers cast to fixed-width types first.
template <typename T>
void put(std::string& out, T value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// The length goes first and no terminator follows, so a text may hold null bytes.
void putText(std::string& out, const std::string& text)
{
    put(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Writes a node before its children: name, type byte, value, child count, then each child in the
// same form. An Int64 node named "a" without children takes 4 + 1 + 1 + 8 + 4 = 18 bytes.
void putProperty(std::string& out, const Property& node)
{
    putText(out, node.Name());
    put(out, static_cast<std::uint8_t>(node.GetType()));
    switch (node.GetType()) {
    // No value bytes follow the type; the child count comes next, as it does for the other types.
    case Property::Type::Empty:
        break;
    case Property::Type::String:
        putText(out, node.GetString());
        break;
    case Property::Type::Int64:
        put(out, static_cast<std::int64_t>(node.GetInt64()));
        break;
    case Property::Type::Ratio: {
        const auto [numerator, denominator] = node.GetRawRatio();
        put(out, static_cast<std::int64_t>(numerator));
        put(out, static_cast<std::int64_t>(denominator));
        break;
    }
    }
    put(out, static_cast<std::uint32_t>(node.Children().size()));
    for (const Property& child : node.Children())
        putProperty(out, child);
}

// A cursor over the caller's bytes, which it does not copy, so the string has to outlive it. After
// a read has failed the position may be partway through a field, so decoding has to stop there.
class Decoder
{
public:
    explicit Decoder(const std::string& bytes) : at(bytes.data()), end(bytes.data() + bytes.size())
    {}

    bool done() const { return at == end; }

    template <typename T>
    bool get(T& value)
    {
        // Compares with the bytes left instead of moving the pointer first, so the cursor never
        // passes end.
        if (static_cast<std::size_t>(end - at) < sizeof value)
            return false;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return true;
    }

    bool getText(std::string& text, std::size_t maxSize = Limits::MaxNameSize)
    {
        std::uint32_t size = 0;
        // The length comes from the sender, so it is held against the limit and the bytes left
        // before anything is allocated or copied.
        if (!get(size) || size > maxSize || static_cast<std::size_t>(end - at) < size)
            return false;
        text.assign(at, size);
        at += size;
        return true;
    }

    // The counterpart of putProperty. On false, node may already hold its value and some of its
    // children.
    bool getProperty(Property& node, int depth)
    {
        std::string name;
        std::uint8_t type = 0;
        // A stream is at depth 0, so with MaxDepth 8 a node at depth 9 is refused before its name
        // is read.
        if (depth > Limits::MaxDepth || !getText(name) || !get(type))
            return false;
        switch (static_cast<Property::Type>(type)) {
        case Property::Type::Empty:
            node = Property(std::move(name));
            break;
        case Property::Type::String: {
            std::string text;
            if (!getText(text))
                return false;
            node = Property(std::move(name), std::move(text));
            break;
        }
        case Property::Type::Int64: {
            std::int64_t value = 0;
            if (!get(value))
                return false;
            node = Property(std::move(name), static_cast<qint64>(value));
            break;
        }
        case Property::Type::Ratio: {
            std::int64_t numerator = 0;
            std::int64_t denominator = 0;
            if (!get(numerator) || !get(denominator))
                return false;
            node = Property(std::move(name), static_cast<qint64>(numerator),
                            static_cast<qint64>(denominator));
            break;
        }
        // The type is a plain byte until here; a value that is no known type ends decoding, since
        // the size of what follows would be unknown.
        default:
            return false;
        }
        std::uint32_t children = 0;
        if (!get(children) || children > Limits::MaxChildren)
            return false;
        for (std::uint32_t i = 0; i < children; ++i) {
            Property child;
            if (!getProperty(child, depth + 1))
                return false;
            node.Set(std::move(child));
        }
        return true;
    }

private:
    const char* at;
    const char* end;
};

// Fills record as it reads, so on false some fields may be set; decodeRecord clears them.
bool decodeFields(const std::string& bytes, ReaderRecord& record)
{
    Decoder in(bytes);
    std::uint8_t kind = 0;
    if (!in.get(record.requestId) || !in.get(kind))
        return false;
    // A reason within the size limit is not enough: it also has to be one a reader gives, with no
    // bytes after it.
    if (static_cast<Kind>(kind) == Kind::Failure)
        return in.getText(record.error, Limits::MaxReasonSize) &&
               ReaderReasons::isReaderReason(record.error) && in.done();
    if (static_cast<Kind>(kind) != Kind::Description)
        return false;

    std::string formatId;
    std::uint32_t streamCount = 0;
    if (!in.getText(formatId) || !in.get(streamCount) || streamCount > Limits::MaxStreams)
        return false;
    std::vector<Property> streams;
    for (std::uint32_t i = 0; i < streamCount; ++i) {
        Property stream;
        if (!in.getProperty(stream, 0))
            return false;
        streams.push_back(std::move(stream));
    }
    std::uint32_t nameCount = 0;
    if (!in.get(nameCount) || nameCount > Limits::MaxDisplayNames)
        return false;
    for (std::uint32_t i = 0; i < nameCount; ++i) {
        std::string id;
        std::string displayName;
        if (!in.getText(id) || !in.getText(displayName))
            return false;
        record.displayNames.emplace_back(std::move(id), std::move(displayName));
    }
    // Bytes left over make the whole record invalid, checked before info is set.
    if (!in.done())
        return false;
    record.info = MediaSourceInfo::Create(std::move(formatId), std::move(streams));
    return true;
}

} // namespace

std::string fitName(const std::string& text)
{
    if (text.size() <= Limits::MaxNameSize)
        return text;
    // The ellipsis takes 3 bytes, so the cut starts at 48 - 3 = 45. If a two-byte character covers
    // bytes 44 and 45, the cut moves back to 44 and the result is 47 bytes long.
    std::size_t cut = Limits::MaxNameSize - (sizeof Ellipsis - 1);
    // Not inside a character: back to the first byte of the one cut through.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + Ellipsis;
}

// Without info the record is written as a failure, whatever displayNames holds. No limit is
// checked here, so a record that was not cut to fit beforehand can be encoded and then refused by
// decodeRecord.
std::string encodeRecord(const ReaderRecord& record)
{
    std::string body;
    put(body, record.requestId);
    if (!record.info) {
        put(body, Kind::Failure);
        putText(body, record.error);
        return body;
    }
    put(body, Kind::Description);
    putText(body, record.info->GetFormatId());
    const unsigned int count = record.info->GetStreamCount();
    put(body, static_cast<std::uint32_t>(count));
    for (unsigned int index = 0; index < count; ++index)
        putProperty(body, record.info->GetStreamCodecInfo(index));
    put(body, static_cast<std::uint32_t>(record.displayNames.size()));
    for (const auto& [id, displayName] : record.displayNames) {
        putText(body, id);
        putText(body, displayName);
    }
    return body;
}

bool decodeRecord(const std::string& bytes, ReaderRecord& record)
{
    // Display names are appended during decoding, so those of an earlier record would otherwise
    // stay in front of the new ones.
    record = ReaderRecord();
    if (decodeFields(bytes, record))
        return true;
    // A caller that gets false finds an empty record, not the part read before the failure.
    record = ReaderRecord();
    return false;
}

} // namespace Zentiq
