// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/core/refcountable.h>

namespace Zentiq {

namespace {
std::atomic<long> liveInstances{0};
}

IRefCountable::IRefCountable()
{
    liveInstances.fetch_add(1, std::memory_order_relaxed);
}

IRefCountable::~IRefCountable()
{
    liveInstances.fetch_sub(1, std::memory_order_relaxed);
}

long IRefCountable::LiveInstances()
{
    return liveInstances.load(std::memory_order_relaxed);
}

void intrusive_ptr_add_ref(const IRefCountable* object)
{
    // Relaxed is enough here: taking a reference publishes no data, it only has to be counted.
    object->refs.fetch_add(1, std::memory_order_relaxed);
}

void intrusive_ptr_release(const IRefCountable* object)
{
    // fetch_sub returns the count before the drop, so 1 means this was the last reference. acq_rel
    // makes writes done under other references visible before the delete.
    if (object->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete object;
}

} // namespace Zentiq
