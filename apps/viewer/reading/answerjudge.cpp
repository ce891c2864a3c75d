// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "answerjudge.h"

#include <zentiq/mediafile/reasons.h>

#include <csignal>
#include <sys/wait.h>
#include <utility>

namespace Zentiq {

const char* const AnswerJudge::NotStarted =
    QT_TRANSLATE_NOOP("Reader", "The media reader could not be started");
const char* const AnswerJudge::NothingAsked = QT_TRANSLATE_NOOP("Reader", "No file asked for");
const char* const AnswerJudge::Stopped = QT_TRANSLATE_NOOP(
    "Reader", "The media reader was stopped for doing what a reader of files may not do");
const char* const AnswerJudge::Crashed =
    QT_TRANSLATE_NOOP("Reader", "The media reader stopped while reading the file");

// How the reader ended is judged before what it said: a complete record is dropped if its reader
// was killed or exited with anything but 0. The record's contents are moved out, so the caller
// should not read them afterwards.
Answer AnswerJudge::judge(ReaderRecord& record, int status, bool drained) const
{
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failure(reasonOfEnd(status));
    if (!drained || !answersRequest(record))
        return failure(Stopped);
    if (!record.info)
        return failure(std::move(record.error));
    // Only info and displayNames are filled in here; reason stays empty, and diagnostics and size
    // keep their defaults.
    Answer answer;
    answer.info = std::move(record.info);
    answer.displayNames = std::move(record.displayNames);
    return answer;
}

// Whatever is neither SIGSYS nor SIGXCPU gives Crashed, a nonzero exit and SIGKILL alike. A clean
// exit would too, so judge() rules that out first.
const char* AnswerJudge::reasonOfEnd(int status)
{
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
        return Stopped;
    // Its processor time (RLIMIT_CPU) used up.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)
        return MediaProbe::Reason::TooLong;
    return Crashed;
}

Answer AnswerJudge::failure(std::string reason)
{
    Answer answer;
    answer.reason = std::move(reason);
    return answer;
}

} // namespace Zentiq
