// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <string>

namespace Zentiq::Sandbox {

// The walls enterSandbox puts up, for a test that looks at one of them with
// the others down: each would otherwise hide what the others stop. The reader
// always gets them all.
enum Wall : unsigned
{
    // New user, network, IPC and mount namespaces, the last with an empty,
    // read-only root: no file, network, System V object or host-wide right
    // to reach even through a call the other walls let through. Where the
    // kernel lets no process make them (a container, a sysctl) the reader
    // goes on without this wall.
    Namespaces = 1U << 0,
    // Every capability gone: effective, permitted, inheritable, ambient and
    // the bounding set.
    Capabilities = 1U << 1,
    // Landlock: no file opened or made by path, no TCP, no signal or abstract
    // socket outside the process; as much of it as the kernel's ABI knows.
    FileAccess = 1U << 2,
    // The seccomp filter.
    CallFilter = 1U << 3,
    AllWalls = Namespaces | Capabilities | FileAccess | CallFilter,
};

// Takes away, for the rest of this process's life, every right the reader does
// not need to read the descriptors it is handed and answer on its socket: no
// opening of files by path, no looking up a file's size or times by path, no
// network, no new programs or processes, no tracing, no signals to other
// processes. Anything outside the allowed calls ends the process with SIGSYS.
// Call it before reading a byte of any file, while the process has one thread.
//
// parentSocket is the socket the parent made (a socketpair) and passed down:
// its peer must be our parent, which is how a reader whose parent has already
// gone is told apart, without a race, from one that is still wanted. From here
// on the process dies with its parent. It is the only descriptor the process
// can send or receive on; besides it, only standard error can be written.
//
// On false, error says what failed. Some of the walls may be up by then, so the
// caller must not go on as if unprotected: it exits.
bool enterSandbox(int parentSocket, std::string& error, unsigned walls = AllWalls);

// True in AddressSanitizer builds, where the sanitizer runtime itself needs to
// open /proc files, start a thread and trace the process at exit: there the
// sandbox allows those too, and has neither Landlock nor the empty root. The
// network and starting programs stay forbidden.
bool sandboxIsLoosened();

// The kernel's Landlock ABI version, 0 where it has no Landlock or has it
// turned off.
int landlockAbi();

// Whether this kernel lets this process make the namespaces of the
// Namespaces wall, with the rights in them to set up the empty root. Forks
// to find out; for tests and diagnostics.
bool namespacesAvailable();

} // namespace Zentiq::Sandbox
