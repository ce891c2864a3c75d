// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "mediafile.h"

#include <chrono>
#include <string>

// openMediaFile under a deadline: a file that has not been opened by then
// fails with Zentiq::MediaProbe::Reason::TooLong, so a file system that never
// answers (a hung network share or FUSE server) costs that file, not the run.
//
// Files are opened by a child process of the viewer's, kept from file to file
// and handed each name over a socket; it hands back the open file. A thread of
// the viewer's own blocked in such a file system would keep the whole viewer
// from ending, since a process ends only once all its threads have, and one
// waiting for an answer the kernel has already passed on cannot be killed. The
// child holds none of the viewer's pipes or sockets; one that overruns is
// killed, ends when the kernel lets it go, and the next file gets a new one.
// For the viewer's main thread only.
Zentiq::MediaProbe::MediaFile openMediaFileBefore(const std::string& path,
                                                  std::chrono::steady_clock::time_point deadline);
