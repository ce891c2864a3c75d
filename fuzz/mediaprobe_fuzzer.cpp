// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// Bytes read as a media file through the reader's memory input, under the
// limits a file gets. A description that comes out goes on through
// FileInfoDialog::Show, as the viewer would take it.

#include "dialogdismisser.h"
#include "fuzzapplication.h"

#include <zentiq/core/coredomain.h>
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/core/refcountable.h>
#include <zentiq/gui/FileInfoDialog.h>
#include <zentiq/mediaprobe/mediaprobe.h>

#include <iterator>

namespace {

// The name's extension steers the container guess; taking it from the size
// leaves every byte of the input to the file itself.
const char* const nameHints[] = {"", "clip.mp4", "clip.webm", "clip.mkv", "clip.mov", "clip"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication("mediaprobe_fuzzer")->requireSoundNumbers(true);
    // What FFmpeg says about a broken file is no finding, and writing it for
    // every input would cost more than reading the input.
    Zentiq::MediaProbe::setFFmpegLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const long before = Zentiq::IRefCountable::LiveInstances();
    {
        const char* hint = nameHints[size % std::size(nameHints)];
        const Zentiq::MediaProbe::ProbeResult result =
            Zentiq::MediaProbe::probeBuffer(data, size, hint);
        require(result.ok() == result.error.empty(), "a result is both or neither");
        if (result.ok()) {
            for (const auto& [id, name] : Zentiq::MediaProbe::displayNamesOf(*result.info))
                Zentiq::Core::LocalizationCatalogue::Insert(Zentiq::Core::CoreDomain, id, name);
            const long references = result.info->RefCount();
            Zentiq::Gui::FileInfoDialog::Show(QStringLiteral("fuzzed"), result.info, nullptr);
            require(result.info->RefCount() == references, "Show kept a reference");
        }
    }
    require(Zentiq::IRefCountable::LiveInstances() == before, "a description outlived its result");
    return 0;
}
