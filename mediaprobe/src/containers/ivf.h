// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "containers/containerlayout.h"

namespace Zentiq::MediaProbe {

// IVF: the frames' bytes apart from their 12-byte headers, by the file
// header's count of frames.
class IvfLayout final : public ContainerLayout
{
public:
    void takeFigures(const AvSource& source, const TopLevel& top,
                     ProbeContainer& values) const override;
};

extern const IvfLayout ivfLayout;

} // namespace Zentiq::MediaProbe
