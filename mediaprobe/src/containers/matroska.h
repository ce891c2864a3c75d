// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "containers/containerlayout.h"

namespace Zentiq::MediaProbe {

// Matroska and WebM: the top level before the demuxer reads it, the frames'
// bytes apart from the blocks', and which of the two the file is.
class MatroskaLayout final : public ContainerLayout
{
public:
    TopLevel readTopLevel(const AvSource& source, std::int64_t attachmentLimit) const override;
    void takeFigures(const AvSource& source, const TopLevel& top,
                     ProbeContainer& values) const override;
    std::string familyId(const ProbeContainer& container) const override;
};

extern const MatroskaLayout matroskaLayout;

} // namespace Zentiq::MediaProbe
