// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "containers/containerlayout.h"

namespace Zentiq::MediaProbe {

// Musepack SV8: the length the stream header counts (the samples less the
// encoder's silence at the start) over the demuxer's estimate.
class MusepackLayout final : public ContainerLayout
{
public:
    void takeFigures(const AvSource& source, const TopLevel& top,
                     ProbeContainer& values) const override;
};

extern const MusepackLayout musepackLayout;

} // namespace Zentiq::MediaProbe
