// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The viewer's window half, a module the program loads only for a run that shows
// or pictures a window: what it is handed, and the entry it is called by.
#pragma once

#include "commandline.h"

namespace Zentiq {

class ReaderClient;

struct WindowRun
{
    // The program's own name, all Qt is given.
    char* program;
    CommandLine* line;
    // The program's: the module calls into the program for it.
    ReaderClient* reader;
    // Whether the first file has been asked for.
    bool askedEarly;
};

// The module's file, found where the reader is, and its entry, whose result is
// the run's exit status.
inline constexpr char WindowModuleName[] = "zentiq-fileinfo-window.so";
inline constexpr char WindowEntryName[] = "zentiq_fileinfo_run_window";
using WindowEntry = int (*)(const WindowRun& run);

} // namespace Zentiq
