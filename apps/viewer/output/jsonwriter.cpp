// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "jsonwriter.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace Zentiq {

namespace {

// The length of the valid UTF-8 sequence at text[at], or 0: shortest forms
// only, no surrogates, nothing past U+10FFFF.
std::size_t validSequenceAt(const std::string& text, std::size_t at)
{
    // An index past the end reads as 0, so a sequence cut off by the end of the text is refused
    // without reading outside it.
    const auto byte = [&](std::size_t index) {
        return index < text.size() ? static_cast<unsigned char>(text[index]) : 0u;
    };
    const unsigned lead = byte(at);
    // The default range is that of an ordinary continuation byte. Just the second byte of some
    // sequences needs a narrower one, passed in below.
    const auto continuation = [&](std::size_t index, unsigned low = 0x80, unsigned high = 0xBF) {
        const unsigned value = byte(index);
        return index < text.size() && value >= low && value <= high;
    };
    if (lead < 0x80)
        return 1;
    // The leads C0 and C1 could only start overlong forms of ASCII, so they fall through to 0, as
    // does a continuation byte with no lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate, as in ED A0 80 for U+D800.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(at + 1, low, high) && continuation(at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 90 80 80 is U+10000, the first code point that needs four bytes, and F4 8F BF BF is
        // U+10FFFF, the last there is.
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(at + 1, low, high) && continuation(at + 2) && continuation(at + 3) ? 4
                                                                                               : 0;
    }
    return 0;
}

void appendEscape(std::string& out, unsigned code)
{
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04x", code);
    out += escape;
}

std::string number(qint64 value)
{
    return std::to_string(value);
}

// Takes an optional of any type that converts to qint64, so counts and bitrates share it.
template <typename T>
std::string orNull(const std::optional<T>& value)
{
    return value ? number(*value) : std::string("null");
}

// Members of an object, in the order added.
class Members
{
public:
    // The value goes in as it is and must be finished JSON: text has to pass through
    // JsonWriter::string first. The key is not escaped either. Empty text marks the first member,
    // which gets the brace instead of a comma.
    void add(const char* key, const std::string& value)
    {
        text += text.empty() ? "{" : ", ";
        text += '"';
        text += key;
        text += "\": ";
        text += value;
    }
    // Returns a closed copy and leaves the members open; with none added it is still a valid
    // object.
    std::string close() const { return text.empty() ? "{}" : text + "}"; }

private:
    std::string text;
};

std::string nameObject(const MediaFacts::Name& name)
{
    Members members;
    members.add("id", JsonWriter::string(name.id));
    members.add("name", JsonWriter::string(name.shown));
    return members.close();
}

// A missing pair is a single null, not an object with two nulls in it.
std::string pairObject(const std::optional<MediaFacts::Pair>& pair, const char* first,
                       const char* second)
{
    if (!pair)
        return "null";
    Members members;
    members.add(first, number(pair->first));
    members.add(second, number(pair->second));
    return members.close();
}

std::string durationOrNull(const std::optional<qint64>& microseconds)
{
    return microseconds ? JsonWriter::seconds(*microseconds) : std::string("null");
}

std::string videoObject(const MediaFacts::Video& video)
{
    Members members;
    members.add("codec", nameObject(video.codec));
    // Both numbers come from one optional pair, so width and height are either both given or both
    // null.
    members.add("width", video.frameSize ? number(video.frameSize->first) : "null");
    members.add("height", video.frameSize ? number(video.frameSize->second) : "null");
    members.add("display_aspect", pairObject(video.displayAspect, "width", "height"));
    std::string rate = "null";
    // The exact fraction stands beside its rounded quotient: 25/1 gives the value 25.0, 30000/1001
    // gives 29.97002997002997.
    if (video.frameRate) {
        Members fraction;
        fraction.add("numerator", number(video.frameRate->first));
        fraction.add("denominator", number(video.frameRate->second));
        fraction.add("value", JsonWriter::decimal(static_cast<double>(video.frameRate->first) /
                                                  static_cast<double>(video.frameRate->second)));
        rate = fraction.close();
    }
    members.add("frame_rate", rate);
    members.add("duration", durationOrNull(video.durationMicroseconds));
    members.add("bitrate", orNull(video.bitsPerSecond));
    return members.close();
}

std::string audioObject(const MediaFacts::Audio& audio)
{
    Members members;
    members.add("codec", nameObject(audio.codec));
    members.add("channels", orNull(audio.channels));
    members.add("sample_rate", orNull(audio.sampleRate));
    members.add("duration", durationOrNull(audio.durationMicroseconds));
    members.add("bitrate", orNull(audio.bitsPerSecond));
    return members.close();
}

} // namespace

// Walks the text one UTF-8 sequence at a time, so that a byte is judged with its neighbours and
// not alone. Quotes are added here; callers must not add their own.
std::string JsonWriter::string(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = validSequenceAt(text, at);
        if (length == 0) {
            appendEscape(out, 0xDC00 + static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        const char c = text[at];
        // Longer sequences are copied whole; the branches after this one see single ASCII
        // characters only.
        if (length > 1) {
            out.append(text, at, length);
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            appendEscape(out, static_cast<unsigned char>(c));
        } else {
            out += c;
        }
        at += length;
    }
    out += '"';
    return out;
}

// Works on integers throughout, so no digit is rounded. 2040000 splits into 2 and 40000; the
// latter is padded to 040000 and trimmed to 04, giving 2.04.
std::string JsonWriter::seconds(qint64 microseconds)
{
    const bool negative = microseconds < 0;
    // The sign is kept apart because -500000 has the whole part 0, which could not carry it.
    // Negating as unsigned also works for the smallest qint64, whose positive counterpart does not
    // fit the signed type.
    const quint64 magnitude = negative ? quint64(0) - static_cast<quint64>(microseconds)
                                       : static_cast<quint64>(microseconds);
    std::string fraction = std::to_string(magnitude % 1000000);
    // The remainder is below 1000000 and so has at most six digits, which keeps the padding count
    // from going below zero.
    fraction.insert(0, 6 - fraction.size(), '0');
    // One digit is always left, so 0 becomes 0.0 and not a bare point.
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.pop_back();
    return (negative ? "-" : "") + std::to_string(magnitude / 1000000) + '.' + fraction;
}

// std::to_chars without a precision gives the shortest form that reads back the same, and it
// ignores the locale, so the separator is not turned into a comma.
std::string JsonWriter::decimal(double value)
{
    std::array<char, 32> buffer;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), error == std::errc() ? end : buffer.data());
    // A whole number such as 25 gets .0 added. Exponent form, such as 1e+30, is left alone, as a
    // suffix after the exponent would break the number.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// The facts pointer alone decides the status: null means unreadable, and otherwise reason is
// ignored. Every key is written in either case, with null where there is nothing to tell, so a
// reader can count on the same set of members.
std::string JsonWriter::object(const std::string& name, std::optional<qint64> size,
                               const MediaFacts* facts, const std::string& reason)
{
    Members members;
    members.add("schema", number(SchemaVersion));
    members.add("name", string(name));
    members.add("size", orNull(size));
    members.add("status", facts ? "\"read\"" : "\"unreadable\"");
    members.add("reason", facts ? "null" : string(reason));
    members.add("format", facts ? nameObject(facts->format) : "null");
    // Null stands both for a file that could not be read and for one without such a stream; the
    // status tells them apart.
    members.add("video", facts && facts->video ? videoObject(*facts->video) : "null");
    members.add("audio", facts && facts->audio ? audioObject(*facts->audio) : "null");
    return members.close();
}

} // namespace Zentiq
