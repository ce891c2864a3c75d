// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/core/domainlocalizationmanager.h>

#include "localizationdomain.h"

namespace Zentiq::Core {

// Translates names through a shared domain object, falling back to the name itself; copying a
// manager copies only the pointer.
DomainLocalizationManager::DomainLocalizationManager() = default;
DomainLocalizationManager::DomainLocalizationManager(
    std::shared_ptr<const LocalizationDomain> domain)
    : domain(std::move(domain))
{}
DomainLocalizationManager::~DomainLocalizationManager() = default;
DomainLocalizationManager::DomainLocalizationManager(const DomainLocalizationManager&) = default;
DomainLocalizationManager&
DomainLocalizationManager::operator=(const DomainLocalizationManager&) = default;

std::string DomainLocalizationManager::Translate(const std::string& name) const
{
    // Null in a default-constructed manager, which therefore returns each name unchanged.
    if (domain) {
        // An entry with an empty display name still counts as found, so the fallback is skipped.
        if (auto displayName = domain->lookup(name))
            return *std::move(displayName);
    }
    return name;
}

} // namespace Zentiq::Core
