// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "containers/containerlayout.h"

namespace Zentiq::MediaProbe {

// FLAC: a length from the stream information's count of samples, or else
// from the last frame's number, where the demuxer gives none.
class FlacLayout final : public ContainerLayout
{
public:
    void takeFigures(const AvSource& source, const TopLevel& top,
                     ProbeContainer& values) const override;
};

extern const FlacLayout flacLayout;

} // namespace Zentiq::MediaProbe
