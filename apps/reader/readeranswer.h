// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "readerchannel.h"
#include "readerrecord.h"

namespace Zentiq {

// The reader's answer for one file: its description and the display names of
// the ids in it, or why there is none, as shownPart() leaves it. Takes
// ownership of request.fd.
ReaderRecord answerRequest(const ReaderRequest& request);

// answer(request), or "Out of memory" where it needs more than the reader's
// bounded address space gives.
ReaderRecord answerWithinMemory(const ReaderRequest& request,
                                ReaderRecord (*answer)(const ReaderRequest&));

// What of record the dialog can show, within the limits the viewer holds a
// record to: the format, the first video and the first audio stream in their
// order (the dialog shows no other), the display names of the ids that are
// left, every name and text value cut to a dialog's line (fitName), and a
// reason whose detail would not fit cut short.
ReaderRecord shownPart(const ReaderRecord& record);

} // namespace Zentiq
