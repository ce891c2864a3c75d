// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What a container's own structure tells beyond what its demuxer reports; the
// traits table points each demuxer at its container's layout, if it has one.

#pragma once

#include "probevalues.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zentiq::MediaProbe {

class AvSource;

struct ListedTrack
{
    std::uint64_t number = 0;
    std::uint64_t type = 0;
};

// What a file's top level says before its demuxer reads anything.
struct TopLevel
{
    std::string docType;
    // Files the header carries (fonts, cover art), which the demuxer reads
    // whole; counted up to twice the most the reader allows.
    std::int64_t attachmentBytes = 0;
    // Where the packets' part of the file begins; -1 when it was not found.
    std::int64_t payloadStart = -1;
    // Where the file's declared size ends it, which a file cut short ends
    // before; -1 when it declares none.
    std::int64_t segmentEnd = -1;
    // The container's own number and type code of each track it lists, in
    // the demuxer's order of its streams.
    std::vector<ListedTrack> tracks;
    // The nanoseconds of one tick of its packets' time codes.
    std::int64_t tickNanoseconds = 1000000;
};

class ContainerLayout
{
public:
    virtual TopLevel readTopLevel(const AvSource&, std::int64_t /*attachmentLimit*/) const
    {
        return {};
    }

    // Puts into values what the layout counts where the demuxer estimates or
    // says nothing: lengths, the packets' bytes apart from the container's.
    virtual void takeFigures(const AvSource& source, const TopLevel& top,
                             ProbeContainer& values) const = 0;

    // Whether takeFigures() gives each stream its own rate from the layout,
    // so that the demuxer need not be sampled for them.
    virtual bool measuresOwnRates() const { return false; }

    // The container a person would name ("mov", "webm") where one demuxer
    // reads several; empty where the demuxer's own name is that.
    virtual std::string familyId(const ProbeContainer&) const { return {}; }

protected:
    ~ContainerLayout() = default;
};

} // namespace Zentiq::MediaProbe
