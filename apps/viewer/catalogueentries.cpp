// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "catalogueentries.h"

#include <zentiq/core/coredomain.h>
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/core/property.h>

#include <QString>

namespace Zentiq {

// The dialog looks a name up by the id as it takes it: up to its first zero
// byte, through QString.
CatalogueEntries::CatalogueEntries(const std::vector<std::pair<std::string, std::string>>& names)
{
    for (const auto& [id, displayName] : names) {
        const std::string key =
            QString::fromStdString(std::string(Core::CStringText(id))).toStdString();
        Core::LocalizationCatalogue::Insert(Core::CoreDomain, key, displayName);
        keys.push_back(key);
    }
}

CatalogueEntries::~CatalogueEntries()
{
    for (const std::string& key : keys)
        Core::LocalizationCatalogue::Remove(Core::CoreDomain, key);
}

} // namespace Zentiq
