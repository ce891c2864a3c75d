// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "containers/containerlayout.h"

namespace Zentiq::MediaProbe {

// RealMedia: RealAudio 14.4's length from the properties header's count of
// packets, where the header gives no duration.
class RealMediaLayout final : public ContainerLayout
{
public:
    void takeFigures(const AvSource& source, const TopLevel& top,
                     ProbeContainer& values) const override;
};

extern const RealMediaLayout realMediaLayout;

} // namespace Zentiq::MediaProbe
