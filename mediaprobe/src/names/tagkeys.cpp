// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A file's tags under the reader's own keys.

#include "names/tagkeys.h"

extern "C" {
#include <libavutil/dict.h>
}

#include <initializer_list>

namespace Zentiq::MediaProbe {

namespace {

// A tag's key and the keys writers give it, in the order they are looked for:
// the first one present gives the value.
struct TagKeys
{
    const char* key;
    std::initializer_list<const char*> writtenAs;
};

std::map<std::string, std::string> tagsOf(const AVDictionary* metadata,
                                          std::initializer_list<TagKeys> table)
{
    std::map<std::string, std::string> tags;
    for (const TagKeys& tag : table) {
        for (const char* key : tag.writtenAs) {
            // FFmpeg matches keys regardless of case, as writers differ in case.
            if (const AVDictionaryEntry* entry = av_dict_get(metadata, key, nullptr, 0)) {
                tags.emplace(tag.key, entry->value);
                break;
            }
        }
    }
    return tags;
}

} // namespace

std::map<std::string, std::string> streamTagsOf(const AVDictionary* metadata)
{
    // The language-tagged keys are the statistics other Matroska muxers write.
    return tagsOf(metadata, {
                                {TagKey::Duration, {"DURATION", "DURATION-eng"}},
                                {TagKey::BitRate, {"BPS", "BPS-eng", "variant_bitrate"}},
                                {TagKey::FrameCount, {"NUMBER_OF_FRAMES", "NUMBER_OF_FRAMES-eng"}},
                                {TagKey::ByteCount, {"NUMBER_OF_BYTES", "NUMBER_OF_BYTES-eng"}},
                            });
}

std::map<std::string, std::string> containerTagsOf(const AVDictionary* metadata)
{
    return tagsOf(metadata, {{TagKey::MajorBrand, {"major_brand"}}});
}

} // namespace Zentiq::MediaProbe
