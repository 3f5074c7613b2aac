// Allocation inside the resampler: the shared status-returning allocator, with
// a switch that lets the tests make an allocation fail.
#pragma once

#include <cstdint>

#include "common/allocation_switch.h"

namespace kozeb {
namespace resample {

// The switch behind every resampler allocation (a test seam: see
// AllocationSwitch).
AllocationSwitch& ResamplerAllocations();

// count elements of T from malloc (at least one, so a count of 0 still gives
// a block), or NULL when memory runs out.
template <class T>
T* AllocResampleArray(int64_t count) {
    return ResamplerAllocations().AllocArray<T>(count);
}

// After `successes` more successful allocations every resampler allocation
// fails until StopFailingAllocations; a negative value turns failing off.
inline void FailAllocationsAfter(int64_t successes) { ResamplerAllocations().FailAfter(successes); }
inline void StopFailingAllocations() { ResamplerAllocations().Stop(); }

}  // namespace resample
}  // namespace kozeb
