// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/core/localization_export.h>

#include <memory>
#include <string>

namespace Zentiq::Core {

class LocalizationDomain;

// Translates names of one localization domain. A cheap handle: copies share
// the domain, and a manager sees catalogue changes made after it was obtained.
class ZENTIQ_LOCALIZATION_EXPORT DomainLocalizationManager
{
public:
    DomainLocalizationManager();
    explicit DomainLocalizationManager(std::shared_ptr<const LocalizationDomain> domain);
    ~DomainLocalizationManager();
    DomainLocalizationManager(const DomainLocalizationManager&);
    DomainLocalizationManager& operator=(const DomainLocalizationManager&);

    // The display name the domain's catalogue gives for name (UTF-8 both ways),
    // or name itself when the catalogue has no entry for it.
    std::string Translate(const std::string& name) const;

private:
    std::shared_ptr<const LocalizationDomain> domain;
};

// The manager of the named domain; a domain exists, empty, from its first use.
ZENTIQ_LOCALIZATION_EXPORT DomainLocalizationManager
GetLocalizationManagerForDomain(const std::string& domain);

} // namespace Zentiq::Core
