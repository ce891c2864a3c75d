// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/conf/formatsettings_export.h>
#include <zentiq/core/refcountable.h>

#include <string>

namespace Zentiq::Core {
class Property;
}

namespace Zentiq::Conf {

// Settings of one coded stream, loaded from and described by a property tree
// whose children are named by the TAG_ keys.
class ZENTIQ_FORMATSETTINGS_EXPORT IFormatCodec : public virtual IRefCountable
{
public:
    static const std::string TAG_CODEC_ID; // string: the codec's identifier
    static const std::string TAG_BITRATE;  // int64: bits per second, 0 when unknown

    // Takes what it knows from the tree; returns false when the tree held
    // nothing it could use. Missing keys leave the defaults.
    virtual bool LoadFromProperty(const Core::Property& codecInfo) = 0;

protected:
    ~IFormatCodec() override;
};

} // namespace Zentiq::Conf
