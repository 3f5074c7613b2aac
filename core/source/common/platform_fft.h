// The platform's one-dimensional FFT, used through a descriptor that one call
// creates, configures, commits, uses and frees. Forward transforms are
// unscaled with the sign e^(-2*pi*i*j*k/n); backward transforms multiply by
// the backward scale (1 unless set).
//
// Real-domain descriptors hold their conjugate-even side as complex values:
// indices 0..n/2 of the spectrum, the rest implied by symmetry. The backward
// real transform never changes its input.
//
// Every routine returns 0 on success and a nonzero FftStatus otherwise. Any
// number of threads may use the layer at once, each with its own descriptors.
#pragma once

#include <cstdint>

namespace kozeb::platform {

enum class FftPrecision { Double, Single };
enum class FftDomain { Complex, Real };
enum class FftPlacement { InPlace, NotInPlace };

enum FftStatus : int32_t {
    kFftOk = 0,
    kFftNoMemory = 1,        // the descriptor, a plan or the engine's work memory could not be had
    kFftBadArgument = 2,     // a length below 1, a missing array, or a wrong setting
    kFftNotCommitted = 3,    // computed before commit, or configured after it
    kFftPlanFailed = 4,      // the transform engine has no plan for this setting
};

// A descriptor's settings; use it only through the routines below.
struct FftDescriptor {
    FftPrecision precision;
    FftDomain domain;
    int32_t length;
    FftPlacement placement = FftPlacement::InPlace;
    bool complexStorage = false;
    double backwardScale = 1.0;
    bool committed = false;
};

int32_t FftCreateDescriptor(FftDescriptor** out, FftPrecision precision, FftDomain domain,
                            int64_t length);
// Creates a descriptor in storage of the caller's (a call's own stack, so
// that a small transform allocates nothing); it is never freed.
inline int32_t FftCreateDescriptorIn(FftDescriptor* storage, FftPrecision precision, FftDomain domain,
                                     int64_t length) {
    if (!storage || length < 1 || length > INT32_MAX) return kFftBadArgument;
    *storage = FftDescriptor{precision, domain, static_cast<int32_t>(length)};
    return kFftOk;
}

inline int32_t FftSetPlacement(FftDescriptor* desc, FftPlacement placement) {
    if (!desc) return kFftBadArgument;
    desc->placement = placement;
    desc->committed = false;
    return kFftOk;
}

// Real domain only: conjugate-even data as n/2 + 1 complex values; required
// before a real-domain descriptor can be committed.
inline int32_t FftSetComplexConjugateEvenStorage(FftDescriptor* desc) {
    if (!desc || desc->domain != FftDomain::Real) return kFftBadArgument;
    desc->complexStorage = true;
    desc->committed = false;
    return kFftOk;
}

// Single precision keeps the scale rounded to float.
inline int32_t FftSetBackwardScale(FftDescriptor* desc, double scale) {
    if (!desc) return kFftBadArgument;
    desc->backwardScale = desc->precision == FftPrecision::Single ? static_cast<float>(scale) : scale;
    desc->committed = false;
    return kFftOk;
}

inline int32_t FftCommit(FftDescriptor* desc) {
    if (!desc) return kFftBadArgument;
    // Real transforms run out of place, on the complex conjugate-even layout.
    if (desc->domain == FftDomain::Real &&
        (!desc->complexStorage || desc->placement != FftPlacement::NotInPlace)) {
        return kFftBadArgument;
    }
    desc->committed = true;
    return kFftOk;
}

// In place: data; out of place: in and out, which must not overlap.
int32_t FftComputeForward(FftDescriptor* desc, void* data);
int32_t FftComputeForward(FftDescriptor* desc, const void* in, void* out);
int32_t FftComputeBackward(FftDescriptor* desc, void* data);
int32_t FftComputeBackward(FftDescriptor* desc, const void* in, void* out);
// Frees the descriptor and sets the handle to NULL; NULL is allowed.
int32_t FftFreeDescriptor(FftDescriptor** desc);

}  // namespace kozeb::platform
