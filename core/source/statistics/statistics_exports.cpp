// The statistics exports: the count range test, the test for missing arrays,
// then one worker (the variance is computed here).
#include <cmath>
#include <cstdlib>

#include "common/memory.h"
#include "common/status.h"
#include "statistics/statistics.h"

using namespace kozeb;

namespace {

inline sizenum Narrow(int64_t count) { return static_cast<sizenum>(count); }

// Writes value through each output that is given.
inline void WriteGiven(floatnum* out, double value) {
    if (out) *out = value;
}

}  // namespace

errnum Mean(const floatnum* x, int64_t n, floatnum* mean) {
    if (!CountsFit(n)) return kOverflow;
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
    errnum status = kSuccess;
    if (!CountsFit(n)) {
        status = kOverflow;
    } else if (ArrayMissing(x, n)) {
        status = kMissingArray;
    } else if (static_cast<uint32_t>(mode) > 1u) {
        status = kInvalidSelection;
    } else if (n <= 0) {
        status = kSamplesNotPositive;
    }
    if (status != kSuccess) {
        WriteGiven(variance, 0.0);
        WriteGiven(deviation, 0.0);
        return status;
    }
    const sizenum count = Narrow(n);
    const double mean = SumInIndexOrder(x, count) / count;
    const double squares = SumOfSquaredDeviations(x, count, mean);
    const bool sample = mode == 0;
    if (sample && count == 1) {
        WriteGiven(variance, 0.0);
        WriteGiven(deviation, 0.0);
        return kSuccess;
    }
    const double var = squares / (sample ? count - 1 : count);
    WriteGiven(variance, var);
    WriteGiven(deviation, std::sqrt(var));
    return kSuccess;
}

errnum Mode(const floatnum* x, int64_t n, int64_t intervals, floatnum* modes, intnum capacity, int32_t* count) {
    if (count) *count = 0;
    if (!CountsFit(n, intervals)) return kOverflow;
    // modes may be NULL when capacity <= 0: the call then only counts
    if (ArrayMissing(x, n) || !count || ArrayMissing(modes, capacity)) return kMissingArray;
    floatnum* list = nullptr;
    int32_t found = 0;
    const errnum status = ModeValues(x, Narrow(n), Narrow(intervals), &list, &found);
    if (found > capacity) {
        std::free(list);
        *count = found;
        return kListTooShort;
    }
    for (int32_t i = 0; i < found; ++i) modes[i] = list[i];
    std::free(list);
    *count = status < 0 ? 0 : found;
    return status;
}

errnum Histogram(const floatnum* x, int64_t n, int64_t* counts, floatnum* centres, int64_t bins, floatnum lo,
                 floatnum hi) {
    if (!CountsFit(n, bins)) return kOverflow;
    if (ArrayMissing(x, n) || ArrayMissing(counts, bins) || ArrayMissing(centres, bins)) return kMissingArray;
    if (bins <= 0) return kSamplesNotPositive;
    Buffer<int32_t> work;
    if (MakeBuffer(&work, bins) != kSuccess) return kNoMemory;
    const errnum status = HistogramCounts(x, Narrow(n), work.get(), centres, Narrow(bins), lo, hi);
    if (status >= 0) {
        for (int64_t b = 0; b < bins; ++b) counts[b] = work[b];
    }
    return status;
}

errnum MaxMin1D(const floatnum* x, int64_t n, floatnum* max, int64_t* maxIndex, floatnum* min, int64_t* minIndex) {
    if (!CountsFit(n)) return kOverflow;
    if (ArrayMissing(x, n) || !max || !min) return kMissingArray;
    int32_t maxAt = -1, minAt = -1;
    const errnum status = FindMaxMin(x, Narrow(n), max, &maxAt, min, &minAt);
    if (status == kSuccess) {
        if (maxIndex) *maxIndex = maxAt;
        if (minIndex) *minIndex = minAt;
    }
    return status;
}
