/*
 * Tests doubles one at a time and scans arrays with that test, stopping at the first value
 * refused.
 */
#include "common/validity.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace kozeb {
namespace {

// The double nearest to -1.7976931348623e308 (bits 0xffefffffffffffb0).
double LowerBound() {
    // These bits lie 79 steps from -DBL_MAX (0xffefffffffffffff), so 80 finite doubles fall at or
    // below the bound.
    const uint64_t bits = 0xffefffffffffffb0ull;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

bool IsInvalidValue(double v) {
    static const double lowerBound = LowerBound();
    return std::isnan(v) || std::fabs(v) > DBL_MAX || v == DBL_MAX || v <= lowerBound;
}

int32_t HasInvalidReal(const double* x, sizenum n) {
    for (sizenum i = 0; i < n; ++i) {
        if (IsInvalidValue(x[i])) return 1;
    }
    return 0;
}

int32_t HasInvalidComplex(const complexnum* x, sizenum n) {
    for (sizenum i = 0; i < n; ++i) {
        if (IsInvalidValue(x[i].re) || IsInvalidValue(x[i].im)) return 1;
    }
    return 0;
}

}  // namespace kozeb
