#pragma once

namespace Zentiq::Core {

// The localization domain of the application's core names: the formats and
// codecs that media descriptions name by id.
inline constexpr char CoreDomain[] = "core";

} // namespace Zentiq::Core
