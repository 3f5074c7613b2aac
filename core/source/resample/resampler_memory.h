// Allocation inside the resampler: the shared status-returning allocator, with
// a switch that lets the tests make an allocation fail.
#pragma once

#include <cstdint>

#include "common/memory.h"

namespace kozeb {
namespace resample {

// Test seam: after `successes` more successful allocations every resampler
// allocation fails until StopFailingAllocations; a negative value turns
// failing off.
void FailAllocationsAfter(int64_t successes);
void StopFailingAllocations();

bool AllocationAllowed();

// count elements of T from malloc (at least one, so a count of 0 still gives
// a block), or NULL when memory runs out.
template <class T>
T* AllocResampleArray(int64_t count) {
    if (!AllocationAllowed()) return nullptr;
    T* block = nullptr;
    return AllocArray(&block, count) == kSuccess ? block : nullptr;
}

}  // namespace resample
}  // namespace kozeb
