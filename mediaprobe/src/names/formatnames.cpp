// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The container a person would name for a file, and a name's extension.

#include "names/formatnames.h"

#include "containers/containerlayout.h"
#include "formattraits.h"
#include "streamfacts.h"

#include <algorithm>
#include <cctype>

namespace Zentiq::MediaProbe {

std::string formatIdOf(const ProbeContainer& container)
{
    const std::string& name = container.formatName;
    const FormatTraits& traits = traitsOf(name);
    if (traits.layout != nullptr) {
        std::string family = traits.layout->familyId(container);
        if (!family.empty())
            return family;
    }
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
