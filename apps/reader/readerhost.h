// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

namespace Zentiq {

// The reader host: enters its walls once, then forks a reader for each ask on
// ReaderHostChannel and tells its pid, pidfd and end. readOneFile runs in each
// reader behind its own walls (socket at stdin, pipe at stderr); its result is the
// reader's exit status, ordinal counts the run's readers from 1, and program names
// the program in what the host writes on stderr.
int runReaderHost(const char* program, int (*readOneFile)(long ordinal));

} // namespace Zentiq
