// The exports that need no edge analysis: state levels by method, the peak
// levels, and the extremes with their times.
#include <cstdint>

#include "common/memory.h"
#include "common/status.h"
#include "measurement/extreme_times.h"
#include "measurement/measurement_entry.h"
#include "measurement/state_levels.h"

using namespace kozeb;

namespace {

// The state levels carry no time, so the exports hand the level search a
// sample interval that always passes.
constexpr double kUnitInterval = 1.0;

}  // namespace

errnum StateLevels(const floatnum* y, int64_t n, intnum method, int64_t histSize, floatnum* high, floatnum* low,
                   floatnum* amplitude, floatnum* range) {
    const auto outputs = MakeOutputGroup(high, low, amplitude, range);
    if (!CountsFit(n, histSize)) {
        outputs.Fill(0.0);
        return kOverflow;
    }
    if (!high || !low || !amplitude) return kMissingArray;
    const sizenum bins = static_cast<sizenum>(histSize);
    return MeasureWithLevelHistogram(outputs, bins, [&](int32_t* hist) {
        return ComputeStateLevels(y, static_cast<sizenum>(n), method, bins, hist, nullptr, kUnitInterval, high, low,
                                  amplitude, range);
    });
}

errnum MaxMinMeas(const floatnum* y, int64_t n, floatnum* high, floatnum* low, floatnum* amplitude) {
    if (!CountsFit(n)) return kOverflow;
    if (!high || !low || !amplitude) return kMissingArray;
    return ComputeStateLevels(y, static_cast<sizenum>(n), kLevelsByPeak, 0, nullptr, nullptr, kUnitInterval, high,
                              low, amplitude, nullptr);
}

errnum MaxMinMeasWithTime(const floatnum* y, int64_t n, floatnum* max, floatnum* min, floatnum* peakToPeak,
                          floatnum* maxTime, floatnum* minTime, floatnum t0, floatnum dt) {
    if (!CountsFit(n)) return kOverflow;
    const auto outputs = MakeOutputGroup(max, min, peakToPeak, maxTime, minTime);
    if (!y || outputs.AnyMissing()) return kMissingArray;
    return ExtremesWithTimes(y, static_cast<sizenum>(n), max, min, peakToPeak, maxTime, minTime, t0, dt);
}
