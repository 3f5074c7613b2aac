// Allocation inside the own FFT engine: the shared status-returning
// allocator, with a switch that lets the tests make an allocation fail.
#pragma once

#include <cstdint>

#include "common/allocation_switch.h"

namespace kozeb {
namespace fft {

// The switch behind every engine allocation (a test seam: see
// AllocationSwitch).
AllocationSwitch& EngineAllocations();

// count elements of T (at least one), or NULL when memory runs out.
template <class T>
T* AllocEngineArray(int64_t count) {
    return EngineAllocations().AllocArray<T>(count);
}
void FreeEngineArray(void* block);

// After `successes` more successful allocations every engine allocation fails
// until StopFailingAllocations; a negative value turns failing off.
inline void FailAllocationsAfter(int64_t successes) { EngineAllocations().FailAfter(successes); }
inline void StopFailingAllocations() { EngineAllocations().Stop(); }

}  // namespace fft
}  // namespace kozeb
