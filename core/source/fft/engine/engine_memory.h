// Allocation inside the own FFT engine: the shared status-returning
// allocator, with a switch that lets the tests make an allocation fail.
#pragma once

#include <cstdint>

#include "common/memory.h"

namespace kozeb {
namespace fft {

// count elements of T (at least one), or NULL when memory runs out.
template <class T>
T* AllocEngineArray(int64_t count);
void FreeEngineArray(void* block);

// Test seam: after `successes` more successful allocations every engine
// allocation fails until StopFailingAllocations; a negative value turns
// failing off.
void FailAllocationsAfter(int64_t successes);
void StopFailingAllocations();

bool AllocationAllowed();

template <class T>
T* AllocEngineArray(int64_t count) {
    if (!AllocationAllowed()) return nullptr;
    T* block = nullptr;
    return AllocArray(&block, count) == kSuccess ? block : nullptr;
}

}  // namespace fft
}  // namespace kozeb
