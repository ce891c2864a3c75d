// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/clientapi/clientapi_export.h>
#include <zentiq/core/property.h>
#include <zentiq/core/refcountable.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Zentiq::ClientAPI {

// What is known of one media source: its format and, for each stream, a tree
// of codec information. The tree's name is the stream's kind (the
// TAG_FORMAT_CODEC_ names of the format settings); its children hold the
// values. Shared and read-only once built.
class ZENTIQ_CLIENTAPI_EXPORT MediaSourceInfo : public virtual IRefCountable
{
public:
    // int64 key of a stream's tree: the stream's duration in microseconds.
    static const std::string DURATION;

    static boost::intrusive_ptr<MediaSourceInfo> Create(std::string formatId,
                                                        std::vector<Core::Property> streams);

    virtual std::string GetFormatId() const;
    virtual unsigned int GetStreamCount() const;
    // The stream's codec information; an empty tree for an index past the end.
    virtual const Core::Property& GetStreamCodecInfo(unsigned int index) const;

protected:
    MediaSourceInfo(std::string formatId, std::vector<Core::Property> streams);
    ~MediaSourceInfo() override;

private:
    std::string formatId;
    std::vector<Core::Property> streams;
};

} // namespace Zentiq::ClientAPI
