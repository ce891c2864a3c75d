// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readeranswer.h"

#include <zentiq/mediaprobe/mediaprobe.h>

ReaderRecord answerRequest(const ReaderRequest& request)
{
    const Zentiq::MediaProbe::ProbeResult result =
        Zentiq::MediaProbe::probeDescriptor(request.fd, request.size, request.nameHint);
    ReaderRecord record;
    record.info = result.info;
    record.error = result.error;
    if (result.info)
        record.displayNames = Zentiq::MediaProbe::displayNamesOf(*result.info);
    return record;
}
