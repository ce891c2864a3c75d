// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/clientapi/MediaSourceInfo.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Zentiq::MediaProbe {

// Either a description or the reason there is none. Errors travel as text so
// nothing is thrown across the library's boundary.
struct ProbeResult
{
    boost::intrusive_ptr<const ClientAPI::MediaSourceInfo> info;
    // Empty when info is set; otherwise one short sentence fit for a person
    // ("Not a regular file").
    std::string error;

    bool ok() const { return info != nullptr; }

    static ProbeResult failure(std::string reason) { return {nullptr, std::move(reason)}; }
};

} // namespace Zentiq::MediaProbe
