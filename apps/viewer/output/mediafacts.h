// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QtGlobal>

#include <optional>
#include <string>

namespace Zentiq {

namespace ClientAPI {
class MediaSourceInfo;
}

// The values a file's dialog is filled from, before any of them becomes
// text: each one empty where the dialog shows "Unknown". The first video and
// the first audio stream, as the dialog shows them.
struct MediaFacts
{
    struct Name
    {
        std::string id;
        // What the dialog shows for the id: its display name, or the id.
        std::string shown;
    };
    struct Pair
    {
        qint64 first = 0;
        qint64 second = 0;
    };
    struct Video
    {
        Name codec;
        // Width and height.
        std::optional<Pair> frameSize;
        std::optional<Pair> displayAspect;
        // Lowest terms, positive.
        std::optional<Pair> frameRate;
        std::optional<qint64> durationMicroseconds;
        std::optional<qint64> bitsPerSecond;
    };
    struct Audio
    {
        Name codec;
        std::optional<int> channels;
        std::optional<qint64> sampleRate;
        std::optional<qint64> durationMicroseconds;
        std::optional<qint64> bitsPerSecond;
    };

    Name format;
    std::optional<Video> video;
    std::optional<Audio> audio;

    // The longer of the two streams' durations, where either is known.
    std::optional<qint64> durationMicroseconds() const;
};

// Display names are looked up in the "core" catalogue as it is now.
MediaFacts factsOf(const ClientAPI::MediaSourceInfo& info);

} // namespace Zentiq
