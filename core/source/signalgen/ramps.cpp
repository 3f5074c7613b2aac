// Linear and logarithmic ramps, and the single triangle.
#include <cmath>

#include "common/status.h"
#include "signalgen/waveforms.h"

namespace kozeb {

errnum RampGen(sizenum n, intnum excludeEnd, intnum rampType, floatnum* out, floatnum start, floatnum end) {
    const bool includeEnd = excludeEnd == 0;
    if (!includeEnd && n < 1) return kSamplesBelowOne;
    // One sample can serve as both ends only when start equals end. The step is then 0/0, but the
    // loops run from index 1 and never use it.
    if (includeEnd && n <= 1 && !(n == 1 && start == end)) return kSamplesBelowTwo;
    if (rampType != 0 && rampType != 1) return kInvalidSelection;
    const bool logarithmic = rampType == 1;
    if (logarithmic && (start <= 0.0 || end <= 0.0)) return kNotPositive;

    // With the end included, n samples span n - 1 steps. From 0 to 10 with n = 5 the step is 2.5
    // and the last sample 10; with the end excluded it is 2 and the last sample 8.
    const double steps = includeEnd ? n - 1.0 : static_cast<double>(n);
    out[0] = start;
    if (logarithmic) {
        const double ls = std::log10(start);
        const double step = (std::log10(end) - ls) / steps;
        // Even steps in the exponent give a constant ratio: 1 to 100 with n = 3 yields 1, 10, 100.
        for (int64_t i = 1; i < n; ++i) out[i] = std::pow(10.0, static_cast<double>(i) * step + ls);
    } else {
        const double step = (end - start) / steps;
        for (int64_t i = 1; i < n; ++i) out[i] = static_cast<double>(i) * step + start;
    }
    // Rounding in the step or in pow could miss end slightly, so the last sample is set outright.
    if (includeEnd) out[n - 1] = end;
    return kSuccess;
}

errnum TriangleGen(sizenum n, floatnum* out, floatnum amplitude) {
    if (n <= 1) return kSamplesBelowTwo;
    const int64_t half = n / 2;
    const double step = amplitude / half;
    // The falling side mirrors the rising one about the peak at index half.
    const int64_t mirror = n % 2 == 0 ? n : n - 1;
    out[0] = 0.0;
    if (n % 2 == 1) out[n - 1] = 0.0;
    double v = 0.0;
    for (int64_t j = 1; j <= half; ++j) {
        v += step;
        out[j] = v;
        // For n = 5 and amplitude 1 this gives 0, 0.5, 1, 0.5, 0; for n = 4 it gives 0, 0.5, 1,
        // 0.5, without a closing zero. At j = half both writes hit the peak.
        out[mirror - j] = v;
    }
    return kSuccess;
}

}  // namespace kozeb
