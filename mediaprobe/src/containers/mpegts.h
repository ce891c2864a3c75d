// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "containers/containerlayout.h"

namespace Zentiq::MediaProbe {

// MPEG-TS and M2TS: each stream's PES payload over the span of its own
// decoding times, counted from the transport packets of two stretches (or
// of the whole of a small file), where no null packets pad it.
class MpegTsLayout final : public ContainerLayout
{
public:
    void takeFigures(const AvSource& source, const TopLevel& top,
                     ProbeContainer& values) const override;
    bool measuresOwnRates() const override { return true; }
};

extern const MpegTsLayout mpegTsLayout;

} // namespace Zentiq::MediaProbe
