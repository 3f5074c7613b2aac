/*
 * Locates a rising data edge and the rising clock edge after it, each chosen by nearness to a
 * reference sample, and returns their times and thresholds. The entry point clears the result and
 * runs the worker, which checks its arguments, makes percent references absolute, and sizes one
 * edge list from the threshold crossings of both waveforms. That list is filled for the data first
 * and then refilled for the clock. The order matters, because the data edge's position is the
 * lower bound of the clock search.
 */
#include "measurement/setup_time_analysis.h"

#include <cmath>
#include <limits>

#include "common/status.h"
#include "measurement/crossings.h"
#include "measurement/edge_setup_crossings.h"
#include "measurement/edges.h"
#include "measurement/measurement_entry.h"
#include "measurement/reference_levels.h"
#include "measurement/state_levels.h"

namespace kozeb {
namespace {

// Just the value 1 selects percent here, whereas TransitionAnalysis takes every nonzero refUnits
// as percent.
constexpr intnum kPercentUnits = 1;

// Converts one waveform's references from percent of its own state levels.
errnum ConvertReferences(const floatnum* y, sizenum n, intnum method, sizenum histSize, int32_t* hist, floatnum dt,
                         WaveformReferences* refs) {
    floatnum high = 0.0, low = 0.0, amplitude = 0.0;
    const errnum status = ComputeStateLevels(y, n, method, histSize, hist, nullptr, dt, &high, &low, &amplitude,
                                             nullptr);
    // The sparse-bin warning 20021 is positive, so it passes this test and is dropped by the
    // kSuccess at the end.
    if (status < 0) return status;
    // With a low state of 1 and an amplitude of 4, a reference of 50 becomes 50 * 4 * 0.01 + 1 =
    // 3.
    refs->low = PercentToAbsolute(refs->low, low, amplitude, PercentArithmetic::kTimesHundredth);
    refs->middle = PercentToAbsolute(refs->middle, low, amplitude, PercentArithmetic::kTimesHundredth);
    refs->high = PercentToAbsolute(refs->high, low, amplitude, PercentArithmetic::kTimesHundredth);
    return kSuccess;
}

// Among the rising edges whose threshold crossing lies after `after`, in list
// order: the first, replaced by each later one strictly nearer refIndex until
// one is not. Edges without a finite threshold crossing take no part.
bool NearestRisingCrossing(const floatnum* y, const nEdge* edges, sizenum count, floatnum threshold, double after,
                           sizenum refIndex, double* best) {
    bool found = false;
    for (sizenum i = 0; i < count; ++i) {
        double position = 0.0;
        // The comparison with `after` is strict, so a crossing at exactly that position is
        // skipped.
        if (edges[i].slope != kRisingEdge || !EdgeLevelCrossing(y, edges[i], threshold, &position) ||
            !std::isfinite(position) || !(position > after))
            continue;
        // With refIndex 100 and crossings at 80, 95, 108 and 130, 95 replaces 80, then 108 is
        // farther away and ends the search at 95. The early stop finds the nearest crossing only
        // while positions rise along the list.
        if (found && !(std::fabs(position - refIndex) < std::fabs(*best - refIndex))) break;
        *best = position;
        found = true;
    }
    // On false, *best has not been written.
    return found;
}

errnum MeasureSetup(const floatnum* data, const floatnum* clock, sizenum n, intnum refUnits, intnum method,
                    sizenum histSize, floatnum t0, floatnum dt, WaveformReferences dataRefs,
                    WaveformReferences clockRefs, sizenum refIndex, SetupTimeResult* result) {
    if (n <= 0) return kNoWaveform;
    if (dt <= 0.0) return kWaveformDtNotPositive;
    if (data == nullptr || clock == nullptr) return kNoWaveform;
    // Tested even for absolute references, which need no histogram.
    if (histSize <= 0) return kHistogramSizeNotPositive;
    if (refIndex < 0 || refIndex >= n) return kIndexOutOfRange;
    if (refUnits == kPercentUnits) {
        // One set of counters serves both waveforms, since building a histogram overwrites every
        // counter.
        Buffer<int32_t> hist;
        errnum status = MakeLevelHistogram(histSize, &hist, kNoSpace);
        if (status < 0) return status;
        status = ConvertReferences(data, n, method, histSize, hist.get(), dt, &dataRefs);
        if (status < 0) return status;
        status = ConvertReferences(clock, n, method, histSize, hist.get(), dt, &clockRefs);
        if (status < 0) return status;
    }

    // The edge list needs no more room than the larger number of threshold crossings.
    sizenum capacity = 0;
    {
        ThresholdCrossingList dataCrossings, clockCrossings;
        errnum status = FindThresholdCrossings(data, n, &dataCrossings, dataRefs.middle);
        if (status < 0) return status;
        status = FindThresholdCrossings(clock, n, &clockCrossings, clockRefs.middle);
        if (status < 0) return status;
        capacity = dataCrossings.count > clockCrossings.count ? dataCrossings.count : clockCrossings.count;
    }
    // This stops only when neither waveform crosses its middle level; if just one does, the search
    // goes on to the edges.
    if (capacity == 0) return kNotEnoughCrossings;
    Buffer<nEdge> edges;
    if (MakeMeasurementList(capacity, &edges) != kSuccess) return kNoSpace;

    sizenum count = 0;
    errnum status = EdgeTimes(0.0, data, n, dataRefs.low, dataRefs.high, edges.get(), capacity, &count);
    if (status < 0) return status;
    double dataEdge = 0.0;
    if (count == 0 || !NearestRisingCrossing(data, edges.get(), count, dataRefs.middle,
                                             -std::numeric_limits<double>::infinity(), refIndex, &dataEdge))
        return kNotEnoughCrossings;
    // This overwrites the data edges, so dataEdge has to be taken from the list before this call.
    status = EdgeTimes(0.0, clock, n, clockRefs.low, clockRefs.high, edges.get(), capacity, &count);
    if (status < 0) return status;
    double clockEdge = 0.0;
    // With the data edge at 98.4 and refIndex 100, a clock crossing at 97 is passed over for one
    // at 103.5, although 97 is nearer.
    if (count == 0 || !NearestRisingCrossing(clock, edges.get(), count, clockRefs.middle, dataEdge, refIndex,
                                             &clockEdge))
        return kNotEnoughCrossings;

    result->dataThreshold = dataRefs.middle;
    result->clockThreshold = clockRefs.middle;
    // Positions count samples and may be fractional: 12.5 with dt 0.002 and t0 1 gives 1.025.
    result->dataEdgeTime = dataEdge * dt + t0;
    result->clockEdgeTime = clockEdge * dt + t0;
    return kSuccess;
}

}  // namespace

// The references are passed by value, so the caller's percentages stay as given; the converted
// middle levels come back as the thresholds.
errnum SetupTimeAnalysis(const floatnum* data, const floatnum* clock, sizenum n, intnum refUnits, intnum method,
                         sizenum histSize, floatnum t0, floatnum dt, WaveformReferences dataRefs,
                         WaveformReferences clockRefs, sizenum refIndex, SetupTimeResult* result) {
    *result = SetupTimeResult();
    const errnum status = MeasureSetup(data, clock, n, refUnits, method, histSize, t0, dt, dataRefs, clockRefs,
                                       refIndex, result);
    if (status < 0) *result = SetupTimeResult();
    return status;
}

}  // namespace kozeb
