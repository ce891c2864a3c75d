// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// A program started by spawnReaderHost in the reader's place that does nothing
// but say it runs and wait: what it holds is what the start itself hands a
// reader, before any code of the reader could close or drop a thing. Run by
// tst_sandbox, which looks at it through /proc. It writes one byte on its
// socket (standard input) and ends when the socket is closed.
#include <unistd.h>

int main()
{
    if (::write(STDIN_FILENO, "r", 1) != 1)
        return 1;
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
