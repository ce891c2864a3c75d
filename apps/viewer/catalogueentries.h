// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Zentiq {

// The display names a reader sent for one file's ids, in the localization
// catalogue for as long as this lives: the dialog looks them up as it shows the file.
class CatalogueEntries
{
public:
    explicit CatalogueEntries(const std::vector<std::pair<std::string, std::string>>& names);
    ~CatalogueEntries();

    CatalogueEntries(const CatalogueEntries&) = delete;
    CatalogueEntries& operator=(const CatalogueEntries&) = delete;

private:
    std::vector<std::string> keys;
};

} // namespace Zentiq
