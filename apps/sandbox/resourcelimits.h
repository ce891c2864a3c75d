// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The resource limits of the reader host and its readers, set before their
// filters; every forked reader inherits the host's and adds its own.
#pragma once

#include <string>
#include <sys/resource.h>

namespace Zentiq::Sandbox {

struct ResourceLimits
{
    // Over twelve times the largest honest reader of every test corpus
    // (docs/reliability.md has the figure and how it was measured).
    static constexpr rlim_t AddressSpace = rlim_t(256) << 20;
    // The kernel refuses to send a descriptor while more of the user's are in
    // flight than the sender's RLIMIT_NOFILE, and the host sends a pidfd for
    // each reader, for every run of the user's at once.
    static constexpr rlim_t HostDescriptors = 256;
    static constexpr rlim_t ReaderDescriptors = 8;
    // Well past the reader's own deadline: only a reader that spins gets here.
    static constexpr rlim_t ReaderCpuSeconds = 10;
};

// No files written, no core dumps, few descriptors, the address space
// bounded (where boundAddressSpace: a sanitizer's shadow memory is larger
// than any bound), and first in line for the OOM killer.
bool limitHostResources(bool boundAddressSpace, std::string& error);

// What a forked reader adds to the host's: fewer descriptors still, and a
// hard bound on its CPU time (SIGXCPU, then SIGKILL a second later).
bool limitReaderResources(std::string& error);

} // namespace Zentiq::Sandbox
