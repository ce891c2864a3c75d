// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "readerchannel.h"
#include "readerrecord.h"

// The reader's answer for one file: its description and the display names of
// the ids in it, or why there is none. Takes ownership of request.fd.
ReaderRecord answerRequest(const ReaderRequest& request);
