// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "formatnames.h"

#include "formattraits.h"
#include "streamfacts.h"
#include "tagkeys.h"

#include <algorithm>
#include <cctype>

namespace Zentiq::MediaProbe {

namespace {

// Codecs a WebM file may carry; anything else means the file is Matroska.
bool isWebMCodec(const std::string& codec)
{
    return isOneOf(codec, {"vp8", "vp9", "av1", "opus", "vorbis"});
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

std::string formatIdOf(const ProbeContainer& container)
{
    const std::string& name = container.formatName;
    const FormatTraits& traits = traitsOf(name);
    if (traits.has(IsoBrands))
        return isoFamilyId(container);
    if (traits.has(EbmlLayout))
        return matroskaFamilyId(container);
    // One demuxer reads all three MPEG audio layers; the file is the layer's.
    if (traits.has(MpegAudioLayers)) {
        for (const ProbeStream& stream : container.streams) {
            if (stream.type == ProbeMediaType::Audio && isOneOf(stream.codecName, {"mp1", "mp2"}))
                return stream.codecName;
        }
        return "mp3";
    }
    // Other demuxers serve one container each; the first alias is its name.
    const std::string id = name.substr(0, name.find(','));
    return id.empty() ? std::string("unknown") : id;
}

std::string extensionOf(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace Zentiq::MediaProbe
