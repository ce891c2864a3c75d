// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "probevalues.h"

namespace Zentiq::MediaProbe {

class AvSource;

// RealAudio 1.0 (14.4) is coded in frames of 20 bytes, each 160 samples at
// 8 kHz. Where it is alone in a RealMedia file whose properties header
// gives no duration, its length is what the header's count of packets holds,
// each of one frame or more whole ones.
void takeRealAudio144Length(const AvSource& source, ProbeContainer& values);

} // namespace Zentiq::MediaProbe
