// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/clientapi/MediaSourceInfo.h>

#include <climits>

namespace Zentiq::ClientAPI {

// Keeps a media source's format id and stream trees, which Create moves into a new
// reference-counted object and the getters then expose.
const std::string MediaSourceInfo::DURATION = "duration";

MediaSourceInfo::MediaSourceInfo(std::string formatId, std::vector<Core::Property> streams)
    : formatId(std::move(formatId)),
      streams(std::move(streams))
{
    // The count is 32 bits wide; streams past it could never be reached.
    if (this->streams.size() > UINT_MAX)
        this->streams.resize(UINT_MAX);
}

MediaSourceInfo::~MediaSourceInfo() = default;

boost::intrusive_ptr<MediaSourceInfo> MediaSourceInfo::Create(std::string formatId,
                                                              std::vector<Core::Property> streams)
{
    return new MediaSourceInfo(std::move(formatId), std::move(streams));
}

std::string MediaSourceInfo::GetFormatId() const
{
    return formatId;
}

unsigned int MediaSourceInfo::GetStreamCount() const
{
    // The constructor cut the vector to at most UINT_MAX entries, so this cast loses nothing.
    return static_cast<unsigned int>(streams.size());
}

const Core::Property& MediaSourceInfo::GetStreamCodecInfo(unsigned int index) const
{
    // Static because the caller gets a reference that must outlive this call. With two streams,
    // index 2 yields this node, as does index 0 with none.
    static const Core::Property none;
    return index < streams.size() ? streams[index] : none;
}

} // namespace Zentiq::ClientAPI
