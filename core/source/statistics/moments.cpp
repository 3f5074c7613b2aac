// Mean, RMS and variance, and the index-order sums they share.
#include <cmath>
#include <cstdint>

#include "common/status.h"
#include "statistics/statistics.h"

namespace kozeb {

// The sums run strictly in index order, one addition after the other, so the
// result is the same on every machine and for every build.
double SumInIndexOrder(const floatnum* x, sizenum n) {
    double sum = 0.0;
    for (int64_t i = 0; i < n; ++i) sum += x[i];
    return sum;
}

double SumOfSquaresInIndexOrder(const floatnum* x, sizenum n) {
    double sum = 0.0;
    for (int64_t i = 0; i < n; ++i) sum += x[i] * x[i];
    return sum;
}

double SumOfSquaredDeviations(const floatnum* x, sizenum n, double mean) {
    double sum = 0.0;
    for (int64_t i = 0; i < n; ++i) {
        const double d = x[i] - mean;
        sum += d * d;
    }
    return sum;
}

errnum MeanValue(const floatnum* x, sizenum n, floatnum* mean) {
    if (n <= 0) return kSamplesNotPositive;
    *mean = SumInIndexOrder(x, n) / n;
    return kSuccess;
}

errnum RMSValue(const floatnum* x, sizenum n, floatnum* rms) {
    if (n <= 0) return kSamplesNotPositive;
    *rms = std::sqrt(SumOfSquaresInIndexOrder(x, n) / n);
    return kSuccess;
}

errnum VarianceValues(const floatnum* x, sizenum n, intnum mode, double* variance, double* deviation) {
    *variance = 0.0;
    *deviation = 0.0;
    if (static_cast<uint32_t>(mode) > 1u) return kInvalidSelection;
    if (n <= 0) return kSamplesNotPositive;
    const bool sample = mode == 0;
    if (sample && n == 1) return kSuccess;
    const double mean = SumInIndexOrder(x, n) / n;
    *variance = SumOfSquaredDeviations(x, n, mean) / (sample ? n - 1 : n);
    *deviation = std::sqrt(*variance);
    return kSuccess;
}

}  // namespace kozeb
