// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/core/property_export.h>

#include <atomic>

namespace Zentiq {

// Base of every shared object of the companion libraries. Inherit it virtually;
// hold instances in boost::intrusive_ptr, which finds the two free functions
// below by argument-dependent lookup.
class ZENTIQ_PROPERTY_EXPORT IRefCountable
{
public:
    IRefCountable(const IRefCountable&) = delete;
    IRefCountable& operator=(const IRefCountable&) = delete;

    // The number of references currently held on this object.
    long RefCount() const { return refs.load(std::memory_order_relaxed); }

    // Objects of any IRefCountable class alive in the process. Tests use it to
    // prove that every reference taken was given back.
    static long LiveInstances();

protected:
    IRefCountable();
    virtual ~IRefCountable();

private:
    friend ZENTIQ_PROPERTY_EXPORT void intrusive_ptr_add_ref(const IRefCountable*);
    friend ZENTIQ_PROPERTY_EXPORT void intrusive_ptr_release(const IRefCountable*);

    mutable std::atomic<long> refs{0};
};

ZENTIQ_PROPERTY_EXPORT void intrusive_ptr_add_ref(const IRefCountable* object);
// Drops one reference; the last one deletes the object.
ZENTIQ_PROPERTY_EXPORT void intrusive_ptr_release(const IRefCountable* object);

} // namespace Zentiq
