// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "answer.h"

#include "readerchannel.h"
#include "readerrecord.h"

#include <cstdint>
#include <string>

namespace Zentiq {

// The viewer's verdict on what one file's reader did. A record is believed only
// from a reader that answered this request, then ended with status 0 and left
// nothing more; whatever else it does costs the file with a reason of the viewer's.
class AnswerJudge
{
public:
    // The viewer's own reasons, in the reader's catalogue context.
    static const char* const NotStarted;
    static const char* const NothingAsked;
    // Also what a reader is told whose answer breaks the rules of the channel.
    static const char* const Stopped;
    static const char* const Crashed;

    explicit AnswerJudge(std::uint64_t requestId) : requestId(requestId) {}

    bool answersRequest(const ReaderRecord& record) const { return record.requestId == requestId; }
    // record, from a reader that then ended with status.
    Answer judge(ReaderRecord& record, int status, bool drained) const;

    // Why a reader that ended with status gave no answer: SIGSYS is the
    // sandbox's verdict on a call it may not make, SIGXCPU its processor limit's.
    static const char* reasonOfEnd(int status);
    static Answer failure(std::string reason);

private:
    std::uint64_t requestId;
};

} // namespace Zentiq
