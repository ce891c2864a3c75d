// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <string>

namespace Zentiq::Sandbox {

// Takes away, for the rest of this process's life, every right the reader does
// not need to read the descriptors it is handed and answer on its socket: no
// opening of files by path, no network, no new programs or processes, no
// tracing, no signals to other processes. Anything outside the allowed calls
// ends the process with SIGSYS. Call it before reading a byte of any file,
// while the process has one thread.
//
// parentSocket is the socket the parent made (a socketpair) and passed down:
// its peer must be our parent, which is how a reader whose parent has already
// gone is told apart, without a race, from one that is still wanted. From here
// on the process dies with its parent.
//
// On false, error says what failed. Some of the walls may be up by then, so the
// caller must not go on as if unprotected: it exits.
bool enterSandbox(int parentSocket, std::string& error);

// True in AddressSanitizer builds, where the sanitizer runtime itself needs to
// open /proc files, start a thread and trace the process at exit: there the
// sandbox allows those too, and has no Landlock wall. The network and starting
// programs stay forbidden.
bool sandboxIsLoosened();

// The kernel's Landlock ABI version, 0 where it has no Landlock or has it
// turned off.
int landlockAbi();

// Landlock alone, the part of enterSandbox that needs no filter: from here on
// no file can be opened, made or removed by path. True, doing nothing, where
// the kernel has no Landlock.
bool denyFileAccess(std::string& error);

} // namespace Zentiq::Sandbox
