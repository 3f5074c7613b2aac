// A test seam over one family's allocations: after a set number of successful
// allocations every further one fails, until the switch is turned off. The
// plan-cache and resampler tests use it to reach each failure path in turn.
#pragma once

#include <atomic>
#include <cstdint>

#include "common/memory.h"

namespace kozeb {

class AllocationSwitch {
public:
    // After `successes` more successful allocations every allocation fails;
    // a negative value turns failing off.
    void FailAfter(int64_t successes) { left_.store(successes); }
    void Stop() { left_.store(-1); }

    bool Allowed() {
        int64_t left = left_.load(std::memory_order_relaxed);
        while (left >= 0) {
            if (left == 0) return false;
            if (left_.compare_exchange_weak(left, left - 1)) return true;
        }
        return true;
    }

    // count elements of T (at least one), or NULL when memory runs out or the
    // switch makes this allocation fail.
    template <class T>
    T* AllocArray(int64_t count) {
        if (!Allowed()) return nullptr;
        T* block = nullptr;
        return kozeb::AllocArray(&block, count) == kSuccess ? block : nullptr;
    }

private:
    std::atomic<int64_t> left_{-1};  // allocations left before failing; negative: never fail
};

}  // namespace kozeb
