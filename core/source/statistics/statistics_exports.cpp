// The statistics exports: the count range test, the test for missing arrays,
// then one worker.
#include "common/status.h"
#include "statistics/statistics.h"

using namespace kozeb;

namespace {

// The cast checks nothing itself, so every export calls CountsFit on a count before passing it
// here.
inline sizenum Narrow(int64_t count) { return static_cast<sizenum>(count); }

// Writes value through each output that is given.
inline void WriteGiven(floatnum* out, double value) {
    if (out) *out = value;
}

}  // namespace

errnum Mean(const floatnum* x, int64_t n, floatnum* mean) {
    if (!CountsFit(n)) return kOverflow;
    // The range test has already run, so an oversized n gives kOverflow even when x or mean is
    // null.
    if (ArrayMissing(x, n) || !mean) return kMissingArray;
    return MeanValue(x, Narrow(n), mean);
}

errnum RMS(const floatnum* x, int64_t n, floatnum* rms) {
    if (!CountsFit(n)) return kOverflow;
    if (ArrayMissing(x, n) || !rms) return kMissingArray;
    return RMSValue(x, Narrow(n), rms);
}

errnum Median(const floatnum* x, int64_t n, floatnum* median) {
    if (!CountsFit(n)) return kOverflow;
    if (ArrayMissing(x, n) || !median) return kMissingArray;
    return MedianValue(x, Narrow(n), median);
}

errnum VarianceStdDev(const floatnum* x, int64_t n, intnum mode, floatnum* variance, floatnum* deviation) {
    double var = 0.0, dev = 0.0;
    // The chain stops at the first failure, so the worker sees only a count that fits and an array
    // that is present. It writes to locals because either output pointer may be null.
    const errnum status = !CountsFit(n)        ? kOverflow
                          : ArrayMissing(x, n) ? kMissingArray
                                               : VarianceValues(x, Narrow(n), mode, &var, &dev);
    // Both given outputs are set, to 0 on every error.
    WriteGiven(variance, var);
    WriteGiven(deviation, dev);
    return status;
}

errnum Mode(const floatnum* x, int64_t n, int64_t intervals, floatnum* modes, intnum capacity, int32_t* count) {
    // Cleared before any test, so the overflow and missing-array returns leave a count of 0.
    if (count) *count = 0;
    if (!CountsFit(n, intervals)) return kOverflow;
    // modes may be NULL when capacity <= 0: the call then only counts
    if (ArrayMissing(x, n) || !count || ArrayMissing(modes, capacity)) return kMissingArray;
    // With capacity 0 and three modes found, this returns kListTooShort and sets *count to 3, so a
    // caller can size its array and call again.
    return ModesWithin(x, Narrow(n), Narrow(intervals), modes, capacity, count);
}

errnum Histogram(const floatnum* x, int64_t n, int64_t* counts, floatnum* centres, int64_t bins, floatnum lo,
                 floatnum hi) {
    if (!CountsFit(n, bins)) return kOverflow;
    if (ArrayMissing(x, n) || ArrayMissing(counts, bins) || ArrayMissing(centres, bins)) return kMissingArray;
    // The int64_t counts select the 64-bit form of the worker; the mode search uses the 32-bit
    // one.
    return HistogramCounts(x, Narrow(n), counts, centres, Narrow(bins), lo, hi);
}

errnum MaxMin1D(const floatnum* x, int64_t n, floatnum* max, int64_t* maxIndex, floatnum* min, int64_t* minIndex) {
    if (!CountsFit(n)) return kOverflow;
    if (ArrayMissing(x, n) || !max || !min) return kMissingArray;
    // The worker reports 32-bit indices, so they land in locals and are widened below. Both index
    // outputs are optional and keep their old contents when the status is not kSuccess.
    int32_t maxAt = -1, minAt = -1;
    const errnum status = FindMaxMin(x, Narrow(n), max, &maxAt, min, &minAt);
    if (status == kSuccess) {
        if (maxIndex) *maxIndex = maxAt;
        if (minIndex) *minIndex = minAt;
    }
    return status;
}
