// Prepared plans of the transform engine behind the platform FFT layer.
// Planning is costly and not thread-safe in the engine, so plans are made
// under one lock and kept in a bounded cache; executing a plan takes no lock.
// A key's first plan is a quick estimate; a key used again and again gets a
// plan chosen by timing the candidates, which then stays (it is "settled").
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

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

class PreparedPlan;
using PlanHandle = std::shared_ptr<const PreparedPlan>;

// The plan of one transform, held for the length of the call: borrowed from
// the calling thread's own memo of settled plans (no lock, no reference
// count), or shared with the cache.
class PlanLease {
public:
    const PreparedPlan* get() const { return plan_; }
    void Borrow(const PreparedPlan* plan) {
        shared_.reset();
        plan_ = plan;
    }
    void Share(PlanHandle plan) {
        plan_ = plan.get();
        shared_ = std::move(plan);
    }

private:
    PlanHandle shared_;
    const PreparedPlan* plan_ = nullptr;
};

// The engine alignment class of an array.
int32_t EngineAlignment(const void* p, bool singlePrecision);

// A plan for the key, from the cache or planned now: kFftOk, kFftNoMemory
// when the memory to plan it cannot be had, or kFftPlanFailed.
int32_t AcquirePlan(const PlanKey& key, PlanLease* lease);

// Runs a plan on arrays matching its key (in == out in place): kFftOk, or
// kFftNoMemory, with nothing written, when the work memory that the engine
// may take while it runs cannot be had.
int32_t ExecutePlan(const PreparedPlan& plan, const void* in, void* out);

}  // namespace kozeb::platform
