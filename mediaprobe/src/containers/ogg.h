// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "containers/containerlayout.h"

namespace Zentiq::MediaProbe {

// Ogg: the ends of a chained file's first chain, and the packets' bytes
// apart from the pages'.
class OggLayout final : public ContainerLayout
{
public:
    void takeFigures(const AvSource& source, const TopLevel& top,
                     ProbeContainer& values) const override;
};

extern const OggLayout oggLayout;

} // namespace Zentiq::MediaProbe
