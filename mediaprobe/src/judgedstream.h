// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

namespace Zentiq::MediaProbe {

// The stream as the codec's own configuration and the file's other evidence
// describe it, where they say more than the container's header.
ProbeStream judged(const ProbeStream& stream, const ProbeContainer& container);

} // namespace Zentiq::MediaProbe
