// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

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
// can receive on, and bytes alone go back on it; besides it, only standard
// error can be written.
//
// On false, error says what failed. Some of the walls may be up by then, so the
// caller must not go on as if unprotected: it exits.
bool enterSandbox(int parentSocket, std::string& error, unsigned walls = AllWalls);

// The reader host's walls: its resource limits (resourcelimits.h), then every
// wall of enterSandbox, entered once for a whole run by a process that forks a
// reader for each file and never reads one itself. Its filter is the reader's
// with what forking and waiting for readers takes (hostpolicy.cpp), so that
// the limits, the namespaces, the empty root, the capabilities, no_new_privs
// and Landlock hold for every reader it forks, as they do for the host.
bool enterHostSandbox(int parentSocket, std::string& error);

// In a reader the host has just forked, with its socket at `socket` and
// nothing else of the host's but standard output and the walls: the death
// signal (the host gone, the reader goes), the checks that the host is still
// its parent and that the viewer made its socket, its own resource limits,
// then the reader's own filter on top of the host's, as strict as
// enterSandbox's. On false the caller exits.
bool enterForkedReader(int socket, pid_t viewer, pid_t host, std::string& error);

// True in AddressSanitizer builds, where the sanitizer runtime itself needs to
// open /proc files, start a thread and trace the process at exit: there the
// sandbox allows those too, and has neither Landlock nor the empty root. The
// network and starting programs stay forbidden.
bool sandboxIsLoosened();

// The kernel's Landlock ABI version, 0 where it has no Landlock or has it
// turned off.
int landlockAbi();

// Each wall the last enterSandbox or enterHostSandbox went on without, a line
// each saying which and why ("the reader runs without Landlock: the kernel has
// none"); empty where all are up. Without the filter no entry succeeds.
std::vector<std::string> lostWalls();

// The walls this kernel gives this process, a line each naming the wall or
// saying why it is missing; for --version. Forks to find out.
std::vector<std::string> wallsOfThisKernel();

// Whether this kernel lets this process make the namespaces of the
// Namespaces wall, with the rights in them to set up the empty root. Forks
// to find out; for tests and diagnostics.
bool namespacesAvailable();

} // namespace Zentiq::Sandbox
