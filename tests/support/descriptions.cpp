// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "descriptions.h"

namespace ZentiqTest::Descriptions {

// Builds a media description as a property tree: video() and audio() only pick the tag, and
// stream() copies the values in one by one. An empty list gives a tree with its kind alone.
Property stream(const std::string& kind, std::initializer_list<Property> values)
{
    Property tree(kind);
    for (const Property& value : values)
        tree.Set(value);
    return tree;
}

Property video(std::initializer_list<Property> values)
{
    return stream(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO, values);
}

Property audio(std::initializer_list<Property> values)
{
    return stream(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO, values);
}

} // namespace ZentiqTest::Descriptions
