/*
 * Finds the largest and smallest sample in one pass and turns their indices into times.
 */
#include "measurement/extreme_times.h"

#include <cstdint>

#include "common/status.h"

namespace kozeb {

errnum ExtremesWithTimes(const floatnum* y, sizenum n, floatnum* max, floatnum* min, floatnum* peakToPeak,
                         floatnum* maxTime, floatnum* minTime, floatnum t0, floatnum dt) {
    if (n <= 0) {
        *max = *min = *peakToPeak = *maxTime = *minTime = 0.0;
        return kNoWaveform;
    }
    double hi = y[0], lo = y[0];
    int64_t hiAt = 0, loAt = 0;
    for (int64_t i = 1; i < n; ++i) {
        // Strict comparisons keep the first of equal extremes: for 2, 5, 5, 1 with t0 = 0 and dt =
        // 1, maxTime is 1 and minTime is 3.
        if (y[i] > hi) {
            hi = y[i];
            hiAt = i;
        }
        if (y[i] < lo) {
            lo = y[i];
            loAt = i;
        }
    }
    *max = hi;
    *min = lo;
    *peakToPeak = hi - lo;
    *maxTime = hiAt * dt + t0;
    *minTime = loAt * dt + t0;
    return kSuccess;
}

}  // namespace kozeb
