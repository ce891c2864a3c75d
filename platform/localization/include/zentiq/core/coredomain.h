// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

namespace Zentiq::Core {

// The localization domain of the application's core names: the formats and
// codecs that media descriptions name by id.
inline constexpr char CoreDomain[] = "core";

} // namespace Zentiq::Core
