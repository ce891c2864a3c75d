// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Zentiq::Core {

// One domain's catalogue, name to display name.
class LocalizationDomain
{
public:
    std::optional<std::string> lookup(const std::string& name) const;
    void insert(const std::string& name, const std::string& displayName);
    void remove(const std::string& name);
    void clear();

private:
    mutable std::mutex mutex;
    std::map<std::string, std::string, std::less<>> entries;
};

} // namespace Zentiq::Core
