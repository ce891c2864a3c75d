// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

// The reader program's life: the reader host. It enters the sandbox's walls
// once (Sandbox::enterHostSandbox), then, for as long as the viewer asks,
// forks one reader per file on the socket and stderr pipe the viewer made for
// that reader, tells the viewer the reader's pid with a pidfd of it, and once
// it has ended, how (ReaderHostChannel). The host never reads a file; each
// reader reads one, behind the reader's own filter too, so a file that takes
// its reader over never sees another. Standard input is the host's socket.
//
// readOneFile runs in each reader, its socket at standard input and its pipe
// at standard error, once the walls are up; its result is the reader's exit
// status. ordinal counts the readers of the run from 1.
// program names the program in what the host writes on its stderr.
int runReaderHost(const char* program, int (*readOneFile)(long ordinal));
