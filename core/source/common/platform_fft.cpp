/*
 * Checks each transform request against its committed descriptor, describes it as a plan key, runs
 * it through the plan layer and then scales a backward result. The public compute calls share one
 * routine and differ in direction and in whether one array or two are passed. A descriptor holds
 * settings only, so freeing it releases no plan.
 */
#include "common/platform_fft.h"

#include <new>

#include "common/platform_fft_plans.h"

namespace kozeb::platform {

namespace {

template <class Real>
void Scale(Real* data, int64_t count, Real factor) {
    for (int64_t i = 0; i < count; ++i) data[i] *= factor;
}

int32_t Compute(FftDescriptor* desc, const void* in, void* out, bool backward) {
    if (!desc || !in || !out) return kFftBadArgument;
    if (!desc->committed) return kFftNotCommitted;
    const bool inPlace = in == out;
    if (inPlace != (desc->placement == FftPlacement::InPlace)) return kFftBadArgument;

    const bool single = desc->precision == FftPrecision::Single;
    const bool real = desc->domain == FftDomain::Real;
    // Array alignment is part of the key because a plan serves only arrays of the alignment
    // classes it was made for.
    const PlanKey key{single, real, backward, inPlace, desc->length,
                      EngineAlignment(in, single), EngineAlignment(out, single)};
    const int32_t status = RunTransform(key, in, out);
    if (status != kFftOk) return status;

    if (backward && desc->backwardScale != 1.0) {
        // n real outputs, or n complex ones
        const int64_t count = real ? desc->length : 2 * static_cast<int64_t>(desc->length);
        // With length 8, a real output scales 8 values and a complex one 16.
        if (single) {
            Scale(static_cast<float*>(out), count, static_cast<float>(desc->backwardScale));
        } else {
            Scale(static_cast<double*>(out), count, desc->backwardScale);
        }
    }
    return kFftOk;
}

}  // namespace

int32_t FftCreateDescriptor(FftDescriptor** out, FftPrecision precision, FftDomain domain,
                            int64_t length) {
    if (!out) return kFftBadArgument;
    *out = nullptr;
    // Settings are checked on the stack first, so a bad length allocates nothing.
    FftDescriptor settings{};
    const int32_t status = FftCreateDescriptorIn(&settings, precision, domain, length);
    if (status != kFftOk) return status;
    *out = new (std::nothrow) FftDescriptor(settings);
    return *out ? kFftOk : kFftNoMemory;
}

int32_t FftComputeForward(FftDescriptor* desc, void* data) { return Compute(desc, data, data, false); }

int32_t FftComputeForward(FftDescriptor* desc, const void* in, void* out) {
    // Equal pointers are refused here, since an in-place descriptor would otherwise accept them.
    return in == out ? kFftBadArgument : Compute(desc, in, out, false);
}

int32_t FftComputeBackward(FftDescriptor* desc, void* data) { return Compute(desc, data, data, true); }

int32_t FftComputeBackward(FftDescriptor* desc, const void* in, void* out) {
    return in == out ? kFftBadArgument : Compute(desc, in, out, true);
}

int32_t FftFreeDescriptor(FftDescriptor** desc) {
    if (desc) {
        delete *desc;
        *desc = nullptr;
    }
    return kFftOk;
}

}  // namespace kozeb::platform
