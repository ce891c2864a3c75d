// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "seccompfilter.h"

#include "systemerror.h"

#include <algorithm>
#include <cstdlib>

namespace Zentiq::Sandbox {

// A call nobody expected is a process doing what it should not, and it gets
// no second try.
SeccompFilter::SeccompFilter() : m_ctx(seccomp_init(SCMP_ACT_KILL_PROCESS))
{
    if (!m_ctx) {
        m_error = "seccomp_init failed";
        return;
    }
    // i386 calls through int 0x80 and x32 calls are numbered differently and
    // would pass beside the rules.
    if (seccomp_attr_set(m_ctx, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) < 0 ||
        seccomp_attr_set(m_ctx, SCMP_FLTATR_CTL_NNP, 1) < 0 ||
        seccomp_attr_set(m_ctx, SCMP_FLTATR_CTL_TSYNC, 1) < 0)
        m_error = "seccomp_attr_set failed";
}

SeccompFilter::~SeccompFilter()
{
    seccomp_release(m_ctx);
}

void SeccompFilter::allowWhere(int syscall, unsigned int argument,
                               std::initializer_list<std::uint64_t> values)
{
    std::vector<std::uint64_t> distinct;
    for (std::uint64_t value : values) {
        if (std::find(distinct.begin(), distinct.end(), value) != distinct.end())
            continue;
        distinct.push_back(value);
        allow(syscall, equals(argument, value));
    }
}

void SeccompFilter::allowWhereMasked(int syscall, unsigned int argument, std::uint64_t mask,
                                     std::initializer_list<std::uint64_t> values)
{
    for (std::uint64_t value : values)
        allow(syscall, masked(argument, mask, value));
}

void SeccompFilter::allowAnyArguments(std::initializer_list<int> syscalls)
{
    for (int syscall : syscalls) {
        allow(syscall);
        m_anyArguments.push_back(syscall);
    }
}

bool SeccompFilter::skipped(int syscall) const
{
    // A negative number is libseccomp's stand-in for a call this architecture
    // does not have (open on arm64): nothing to filter.
    return !m_error.empty() || syscall < 0 ||
           std::find(m_anyArguments.begin(), m_anyArguments.end(), syscall) != m_anyArguments.end();
}

void SeccompFilter::added(int syscall, int rc)
{
    if (rc >= 0)
        return;
    char* name = seccomp_syscall_resolve_num_arch(SCMP_ARCH_NATIVE, syscall);
    m_error = withErrno((std::string("seccomp rule for ") + (name ? name : "?")).c_str(), -rc);
    std::free(name);
}

bool SeccompFilter::load(std::string& error)
{
    if (m_error.empty()) {
        const int rc = seccomp_load(m_ctx);
        if (rc < 0)
            m_error = withErrno("seccomp_load", -rc);
    }
    error = m_error;
    return m_error.empty();
}

} // namespace Zentiq::Sandbox
