// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "localizationdomain.h"

#include <zentiq/core/domainlocalizationmanager.h>
#include <zentiq/core/localizationcatalogue.h>

#include <memory>

namespace Zentiq::Core {

// Keeps the process's catalogues by domain name and serves lookups and edits on them. The free
// functions get a shared domain from domainNamed, then act on it, so managers obtained earlier see
// later edits. One mutex guards the table of domains and another each domain's entries; the first
// is released before the second is taken, so they never nest.
std::optional<std::string> LocalizationDomain::lookup(const std::string& name) const
{
    std::lock_guard lock(mutex);
    const auto it = entries.find(name);
    if (it == entries.end())
        return std::nullopt;
    // Copied while the lock is held; a reference could dangle after a concurrent remove or clear.
    return it->second;
}

void LocalizationDomain::insert(const std::string& name, const std::string& displayName)
{
    std::lock_guard lock(mutex);
    entries.insert_or_assign(name, displayName);
}

void LocalizationDomain::remove(const std::string& name)
{
    std::lock_guard lock(mutex);
    entries.erase(name);
}

void LocalizationDomain::clear()
{
    std::lock_guard lock(mutex);
    entries.clear();
}

namespace {

std::shared_ptr<LocalizationDomain> domainNamed(const std::string& name)
{
    // Never destroyed, so managers held by objects with static storage stay usable
    // until the very end of the process.
    static auto* const domains = new std::map<std::string, std::shared_ptr<LocalizationDomain>>;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // A new name gets a null pointer here, filled in below under the same lock, so concurrent
    // first uses share one domain.
    auto& domain = (*domains)[name];
    if (!domain)
        domain = std::make_shared<LocalizationDomain>();
    return domain;
}

} // namespace

DomainLocalizationManager GetLocalizationManagerForDomain(const std::string& domain)
{
    return DomainLocalizationManager(domainNamed(domain));
}

void LocalizationCatalogue::Insert(const std::string& domain, const std::string& name,
                                   const std::string& displayName)
{
    domainNamed(domain)->insert(name, displayName);
}

void LocalizationCatalogue::Remove(const std::string& domain, const std::string& name)
{
    domainNamed(domain)->remove(name);
}

void LocalizationCatalogue::Clear(const std::string& domain)
{
    // The domain stays in the table, so existing managers remain attached to it.
    domainNamed(domain)->clear();
}

} // namespace Zentiq::Core
