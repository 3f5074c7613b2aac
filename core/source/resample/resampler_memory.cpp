#include "resample/resampler_memory.h"

#include <atomic>

namespace kozeb {
namespace resample {

namespace {
// Allocations left before failing starts; negative: never fail.
std::atomic<int64_t> allocationsBeforeFailure{-1};
}  // namespace

void FailAllocationsAfter(int64_t successes) { allocationsBeforeFailure.store(successes); }

void StopFailingAllocations() { allocationsBeforeFailure.store(-1); }

bool AllocationAllowed() {
    int64_t left = allocationsBeforeFailure.load(std::memory_order_relaxed);
    while (left >= 0) {
        if (left == 0) return false;
        if (allocationsBeforeFailure.compare_exchange_weak(left, left - 1)) return true;
    }
    return true;
}

}  // namespace resample
}  // namespace kozeb
