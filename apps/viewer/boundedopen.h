// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "mediafile.h"

#include <chrono>
#include <string>

// openMediaFile in a child process of its own, which hands the open file
// over; one that has not answered by deadline is killed and left behind (it
// ends once the kernel lets it go, and is reaped by a later call or by
// whoever inherits it), and the file fails with
// Zentiq::MediaProbe::Reason::TooLong. A file system that never answers (a
// hung network share or FUSE server) then costs that file, not the run.
//
// A process, not a thread: a thread blocked in such a file system keeps the
// whole viewer from ending, since a process ends only when all its threads
// have, and one waiting for an answer the kernel already sent cannot be
// killed.
Zentiq::MediaProbe::MediaFile openMediaFileBefore(const std::string& path,
                                                  std::chrono::steady_clock::time_point deadline);
