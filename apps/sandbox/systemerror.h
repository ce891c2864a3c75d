// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstring>
#include <string>

namespace Zentiq::Sandbox {

// "what: the error's text", as each wall says which step failed.
inline std::string withErrno(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

} // namespace Zentiq::Sandbox
