/*
 * Measures the area between a waveform and a reference level over one whole cycle or all of them.
 * The level is made absolute first, because the crossing search and the integration both read it
 * back from the result. The crossings are fractional sample positions; two of them bound the span
 * and become times only at the end.
 */
#include "measurement/area_analysis.h"

#include <cmath>

#include "common/status.h"
#include "measurement/area_integrate.h"
#include "measurement/crossings.h"
#include "measurement/measurement_entry.h"
#include "measurement/reference_levels.h"
#include "measurement/state_levels.h"

namespace kozeb {
namespace {

constexpr intnum kPercentUnits = 1;

// The level as an absolute value: a percentage of the amplitude above the
// low state level with refUnits 1.
errnum AbsoluteLevel(const floatnum* y, sizenum n, intnum refUnits, intnum method, sizenum histSize, floatnum dt,
                     floatnum* level) {
    if (refUnits != kPercentUnits) return kSuccess;
    Buffer<int32_t> hist;
    errnum status = MakeLevelHistogram(histSize, &hist);
    if (status < 0) return status;
    floatnum high = 0.0, low = 0.0, amplitude = 0.0;
    status = ComputeStateLevels(y, n, method, histSize, hist.get(), nullptr, dt, &high, &low, &amplitude, nullptr);
    if (status < 0) return status;
    *level = PercentToAbsolute(*level, low, amplitude, PercentArithmetic::kDivideBy100);
    return kSuccess;
}

// Keeps the finite positions of list[0 .. count-1], in order; returns how many.
sizenum KeepFinite(floatnum* list, sizenum count) {
    // Compacts in place: kept never passes i, so no entry is overwritten before it is read.
    sizenum kept = 0;
    for (sizenum i = 0; i < count; ++i)
        if (std::isfinite(list[i])) list[kept++] = list[i];
    return kept;
}

}  // namespace

errnum AreaAnalysis(const floatnum* y, sizenum n, intnum cycle, intnum refUnits, intnum method, sizenum histSize,
                    intnum rule, AreaResult* result, floatnum t0, floatnum dt) {
    if (n <= 0) return kNoWaveform;
    if (dt <= 0.0) return kWaveformDtNotPositive;
    if (y == nullptr) return kNoWaveform;
    if (histSize <= 0) return kHistogramSizeNotPositive;
    errnum status = AbsoluteLevel(y, n, refUnits, method, histSize, dt, &result->level);
    if (status < 0) return status;

    ThresholdCrossingList crossings;
    status = FindThresholdCrossings(y, n, &crossings, result->level);
    if (status < 0) return status;
    floatnum* positions = crossings.positions;
    sizenum count = KeepFinite(positions, crossings.count);
    if (count <= 2) return kNotEnoughCrossings;
    result->cycles = (count - 1) / 2;
    // A cycle spans three crossings and shares its last with the next one. An even count leaves
    // half a cycle over, which is dropped: 6 crossings give 2 cycles, from positions[0] to
    // positions[4].
    if (count % 2 == 0) --count;

    floatnum start = positions[0], end = positions[count - 1];
    if (cycle > 0) {
        if (cycle > result->cycles) return kNotEnoughCrossings;
        // Cycles are numbered from 1: cycle 2 runs from positions[2] to positions[4].
        start = positions[2 * static_cast<int64_t>(cycle) - 2];
        end = positions[2 * static_cast<int64_t>(cycle)];
    }
    status = AreaBetweenCrossings(y, rule, &result->area, dt, result->level, start, end);
    if (status < 0) return status;
    result->startTime = start * dt + t0;
    result->endTime = end * dt + t0;
    return status;
}

}  // namespace kozeb
