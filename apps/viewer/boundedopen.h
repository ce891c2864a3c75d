// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "mediafile.h"

#include <chrono>
#include <string>

// openMediaFile on a thread of its own; one that has not returned by deadline is left
// behind (and closes what it opened if it ever returns) and the file fails with
// Zentiq::MediaProbe::Reason::TooLong. A file system that never answers (a
// hung network share or FUSE server) then costs that file, not the run.
//
// The thread, kept between files until one is given up on, opens each file
// in a child process that shares the viewer's memory (vfork) and hands the
// open file over: a thread of the viewer's own
// blocked in such a file system would keep the whole viewer from ending,
// since a process ends only once all its threads have, and one waiting for
// an answer the kernel has already passed on cannot be killed. The child is
// killed at deadline and ends when the kernel lets it go; the thread waiting
// for it ends with the viewer.
Zentiq::MediaProbe::MediaFile openMediaFileBefore(const std::string& path,
                                                  std::chrono::steady_clock::time_point deadline);
