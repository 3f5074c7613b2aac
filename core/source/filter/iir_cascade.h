// The cascade record of the Bessel filters and the direct-form-II filter that
// runs it.
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

// Section p of a cascade has the transfer function
// (b0 + b1 z^-1 + ... + bp z^-p) / (1 + a1 z^-1 + ... + ap z^-p); the cascade
// is the product of its sections in array order.
struct IIRCascade {
    int32_t type = 0;          // FilterType
    int32_t order = 0;         // prototype order while designing; na when filtering
    int32_t reset = 0;         // non-zero: zero the state before the first sample
    int32_t na = 0;
    double* a = nullptr;       // a1 .. ap per section (a0 = 1 implied)
    int32_t nb = 0;
    double* b = nullptr;       // b0 .. bp per section
    int32_t nState = 0;
    double* state = nullptr;   // w[t-1] .. w[t-p] per section
    int32_t sectionOrder = 0;  // 0: the sections are biquads
};

// Runs x through the cascade's K = (order + 1)/2 sections of order
// p = na/K (2 or 4, else -20066); y may be x. Intermediate values and outputs
// of magnitude at most DBL_MIN are stored as +0. n <= 0 gives -20003 (after a
// requested reset of the state).
errnum IIRCascadeFilter(const floatnum* x, sizenum n, IIRCascade* filter, floatnum* y);

}  // namespace kozeb
