// Mean and RMS, and the index-order sums they and the variance share.
#include <cmath>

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

}  // namespace kozeb
