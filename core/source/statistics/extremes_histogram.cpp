// Extremes and histogram counts.
#include <cmath>
#include <limits>

#include "common/status.h"
#include "statistics/statistics.h"

namespace kozeb {

namespace {

// The extremes of the samples that skip(v) does not leave out; the first
// occurrence of each wins. With none left: NaN at index -1 for both.
template <class Skip>
errnum Extremes(const floatnum* x, sizenum n, Skip skip, floatnum* max, int32_t* maxIndex, floatnum* min,
                int32_t* minIndex) {
    if (n <= 0) return kSamplesNotPositive;
    int64_t first = 0;
    while (first < n && skip(x[first])) ++first;
    if (first == n) {
        *max = *min = std::numeric_limits<double>::quiet_NaN();
        *maxIndex = *minIndex = -1;
        return kSuccess;
    }
    double hi = x[first], lo = x[first];
    int64_t hiAt = first, loAt = first;
    for (int64_t i = first + 1; i < n; ++i) {
        const double v = x[i];
        if (skip(v)) continue;
        if (v > hi) {
            hi = v;
            hiAt = i;
        } else if (v < lo) {
            lo = v;
            loAt = i;
        }
    }
    *max = hi;
    *min = lo;
    *maxIndex = static_cast<int32_t>(hiAt);
    *minIndex = static_cast<int32_t>(loAt);
    return kSuccess;
}

}  // namespace

errnum FindMaxMin(const floatnum* x, sizenum n, floatnum* max, int32_t* maxIndex, floatnum* min,
                  int32_t* minIndex) {
    return Extremes(x, n, [](double v) { return std::isnan(v); }, max, maxIndex, min, minIndex);
}

errnum FindFiniteMaxMin(const floatnum* x, sizenum n, floatnum* max, floatnum* min) {
    int32_t maxIndex = -1, minIndex = -1;
    return Extremes(x, n, [](double v) { return !std::isfinite(v); }, max, &maxIndex, min, &minIndex);
}

namespace {

// floor(v) as a bin index when it names one of the bins, else -1. NaN, values
// outside the 32-bit range and values outside [0, bins) never reach an
// integer conversion.
inline int64_t BinOf(double scaled, sizenum bins) {
    const double f = std::floor(scaled);
    return (f >= 0.0 && f < static_cast<double>(bins)) ? static_cast<int64_t>(f) : -1;
}

}  // namespace

template <class Count>
errnum HistogramCounts(const floatnum* x, sizenum n, Count* counts, floatnum* centres, sizenum bins, floatnum lo,
                       floatnum hi) {
    if (bins < 1) return kSamplesNotPositive;
    if (lo > hi) return kTopNotAboveBase;
    if (n < 1) return kSamplesNotPositive;
    for (int64_t b = 0; b < bins; ++b) counts[b] = 0;
    if (lo == hi) {
        for (int64_t b = 0; b < bins; ++b) centres[b] = lo;
        counts[bins - 1] = n;
        return kSuccess;
    }
    const double width = (hi - lo) / bins;
    double centre = 0.5 * width + lo;
    for (int64_t b = 0; b < bins; ++b) {
        centres[b] = centre;
        centre += width;  // repeated addition, as the centres are defined
    }
    const double scale = bins / (hi - lo);
    for (int64_t i = 0; i < n; ++i) {
        const double v = x[i];
        const double scaled = (v - lo) * scale;
        const int64_t b = BinOf(scaled, bins);
        if (b >= 0) {
            ++counts[b];
        } else if (v == hi || (v < hi && std::floor(scaled) == bins)) {
            // hi itself, or a value just below it whose product rounded up to
            // bins: both belong to the last bin. Anything else that missed the
            // bins (NaN, outside [lo, hi], a position that is not a number
            // because a bound is infinite) is not counted.
            ++counts[bins - 1];
        }
    }
    return kSuccess;
}

template errnum HistogramCounts(const floatnum*, sizenum, int32_t*, floatnum*, sizenum, floatnum, floatnum);
template errnum HistogramCounts(const floatnum*, sizenum, int64_t*, floatnum*, sizenum, floatnum, floatnum);

}  // namespace kozeb
