// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "containers/containerlayout.h"

namespace Zentiq::MediaProbe {

// AVI cut before its index: a video's chunks in the movi list walked by
// their headers, their bytes over their frames' time.
class AviLayout final : public ContainerLayout
{
public:
    void takeFigures(const AvSource& source, const TopLevel& top,
                     ProbeContainer& values) const override;
};

extern const AviLayout aviLayout;

} // namespace Zentiq::MediaProbe
