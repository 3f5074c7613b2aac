/*
 * Works in two passes, because the peak must be known before the first write; that also lets y
 * alias x.
 */
#include "resample/scale.h"

#include <cmath>

#include "common/status.h"

namespace kozeb {

errnum ScaleByMaxAbs(const double* x, sizenum n, double* y, double* scale) {
    if (n <= 0 || x == nullptr || scale == nullptr) return kSamplesNotPositive;
    double s = 0.0;
    for (sizenum i = 0; i < n; ++i) {
        const double magnitude = std::fabs(x[i]);
        if (magnitude > s) s = magnitude;
    }
    if (s != 0.0) {
        // For x = {2, -4}, s is 4 and y becomes {0.5, -1}.
        const double reciprocal = 1.0 / s;
        for (sizenum i = 0; i < n; ++i) y[i] = x[i] * reciprocal;
    } else if (y != x) {
        for (sizenum i = 0; i < n; ++i) y[i] = x[i];
    }
    *scale = s;
    return kSuccess;
}

}  // namespace kozeb
