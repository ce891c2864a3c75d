// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/core/localization_export.h>

#include <string>

// What a host uses to fill the catalogues that DomainLocalizationManager reads.
// Catalogues live once per process and outlast every manager.
namespace Zentiq::Core::LocalizationCatalogue {

// Files displayName for name in the domain, replacing any earlier entry.
ZENTIQ_LOCALIZATION_EXPORT void Insert(const std::string& domain, const std::string& name,
                                       const std::string& displayName);
ZENTIQ_LOCALIZATION_EXPORT void Remove(const std::string& domain, const std::string& name);
// Empties the domain's catalogue.
ZENTIQ_LOCALIZATION_EXPORT void Clear(const std::string& domain);

} // namespace Zentiq::Core::LocalizationCatalogue
