// Prepared plans of the transform engine behind the platform FFT layer.
// Planning is costly and not thread-safe in the engine, so plans are made
// under one lock and kept in a bounded cache; executing a plan takes no lock.
// A key's first plan is a quick estimate; a key used again and again gets a
// plan chosen by timing the candidates, which then stays (it is "settled").
#pragma once

#include <cstdint>

#include "common/platform_fft.h"

namespace kozeb::platform {

// What a prepared plan can execute: a plan serves only arrays of the same
// engine alignment and placement as those it was planned for.
struct PlanKey {
    bool singlePrecision;
    bool real;
    bool backward;
    bool inPlace;
    int32_t length;
    int32_t inAlignment;
    int32_t outAlignment;

    bool operator==(const PlanKey& o) const {
        return singlePrecision == o.singlePrecision && real == o.real && backward == o.backward &&
               inPlace == o.inPlace && length == o.length && inAlignment == o.inAlignment &&
               outAlignment == o.outAlignment;
    }
};

// The engine's alignment unit less one, for the precision.
uintptr_t FindEngineAlignmentMask(bool singlePrecision);

// The engine alignment class of an array: its address modulo the engine's
// alignment unit (at most 64 bytes), which is asked of the engine once.
inline int32_t EngineAlignment(const void* p, bool singlePrecision) {
    static const uintptr_t masks[2] = {FindEngineAlignmentMask(false), FindEngineAlignmentMask(true)};
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(p) & masks[singlePrecision]);
}

// Runs the transform of the key on arrays matching it (in == out in place)
// with the key's plan, from the cache or planned now: kFftOk; kFftNoMemory,
// with nothing written, when the memory to plan or run it cannot be had; or
// kFftPlanFailed.
int32_t RunTransform(PlanKey key, const void* in, void* out);

}  // namespace kozeb::platform
