// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// A seccomp filter as the policies write it, over libseccomp: calls no rule
// names end the process, and so do calls of any other architecture.
#pragma once

#include <seccomp.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Zentiq::Sandbox {

// Argument comparisons against the full 64-bit register; libseccomp's SCMP_A*
// macros are C compound literals, which C++ compilers warn about.
inline scmp_arg_cmp equals(unsigned int argument, std::uint64_t value)
{
    return scmp_arg_cmp{argument, SCMP_CMP_EQ, value, 0};
}

inline scmp_arg_cmp masked(unsigned int argument, std::uint64_t mask, std::uint64_t value)
{
    return scmp_arg_cmp{argument, SCMP_CMP_MASKED_EQ, mask, value};
}

class SeccompFilter
{
public:
    SeccompFilter();
    ~SeccompFilter();
    SeccompFilter(const SeccompFilter&) = delete;
    SeccompFilter& operator=(const SeccompFilter&) = delete;

    template <typename... Comparisons>
    void allow(int syscall, Comparisons... comparisons)
    {
        rule(SCMP_ACT_ALLOW, syscall, comparisons...);
    }

    // Allowed where the argument, or its bits in mask, is one of the values.
    void allowWhere(int syscall, unsigned int argument,
                    std::initializer_list<std::uint64_t> values);
    void allowWhereMasked(int syscall, unsigned int argument, std::uint64_t mask,
                          std::initializer_list<std::uint64_t> values);

    // Fails with error instead of reaching the kernel.
    template <typename... Comparisons>
    void refuse(int syscall, int error, Comparisons... comparisons)
    {
        rule(SCMP_ACT_ERRNO(error), syscall, comparisons...);
    }

    // Allows the calls whatever their arguments and leaves out every rule for
    // them given later: how a looser policy is laid over a stricter one.
    void allowAnyArguments(std::initializer_list<int> syscalls);

    // Loads the filter, or says which rule or step failed.
    bool load(std::string& error);

private:
    template <typename... Comparisons>
    void rule(std::uint32_t action, int syscall, Comparisons... comparisons)
    {
        if (skipped(syscall))
            return;
        added(syscall,
              seccomp_rule_add(m_ctx, action, syscall, sizeof...(comparisons), comparisons...));
    }

    bool skipped(int syscall) const;
    void added(int syscall, int rc);

    scmp_filter_ctx m_ctx;
    std::vector<int> m_anyArguments;
    std::string m_error;
};

} // namespace Zentiq::Sandbox
