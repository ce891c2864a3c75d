// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "containers/containerlayout.h"

namespace Zentiq::MediaProbe {

// The ISO family (MP4, QuickTime, 3GP, ...): which of them the file's brand
// names, and each track's rate from its fragments' sample sizes and durations.
class Mp4Layout final : public ContainerLayout
{
public:
    void takeFigures(const AvSource& source, const TopLevel& top,
                     ProbeContainer& values) const override;
    std::string familyId(const ProbeContainer& container) const override;
};

extern const Mp4Layout mp4Layout;

} // namespace Zentiq::MediaProbe
