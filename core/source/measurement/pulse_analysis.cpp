/*
 * Measures the k-th pulse from a list of middle-reference crossings, and its period when enough
 * crossings exist. PulseReferences supplies absolute levels and the hysteresis half-width,
 * MeasurePulse lists the crossings, and SelectPulse chooses the two that bound the pulse.
 * Percentages are converted in place, so the same ReferenceLevels must not go through twice as
 * percentages. PulseAnalysis clears results and references if a step fails.
 */
#include "measurement/pulse_analysis.h"

#include "common/status.h"
#include "measurement/crossings.h"
#include "measurement/measurement_entry.h"
#include "measurement/state_levels.h"

namespace kozeb {
namespace {

// The crossings that bound the pulse: indices into the list, or -1.
struct PulseCrossings {
    int64_t first = -1;
    int64_t second = -1;
};

// A pulse runs from one crossing to the next. For kAnyPulse, pulse 2 is entries 2 and 3; that
// branch does not look at count, so the caller must have at least 2k crossings.
PulseCrossings SelectPulse(const LevelCrossing* list, int64_t count, const PulseSearch& search) {
    PulseCrossings pulse;
    const int64_t k = search.k;
    if (search.polarity == kAnyPulse) {
        pulse.first = 2 * k - 2;
        pulse.second = 2 * k - 1;
        return pulse;
    }
    int64_t seen = 0;
    for (int64_t i = 0; i < count; ++i) {
        // For states 0, 1, 0, 1, 0, polarity 1 and k = 2, the match is index 3 and the pulse ends
        // at index 4.
        if (list[i].state != search.polarity || ++seen < k) continue;
        if (i + 1 < count) {
            pulse.first = i;
            pulse.second = i + 1;
        }
        break;
    }
    return pulse;
}

errnum MeasurePulse(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method, intnum refUnits,
                    floatnum t0, floatnum dt, const PulseSearch& search, ReferenceLevels* refs,
                    PulseResult* result) {
    if (search.k <= 0) return kInvalidEdgeNumber;
    double halfWidth = 0.0;
    const errnum levels = PulseReferences(y, n, histSize, hist, method, refUnits, dt, refs, &halfWidth);
    if (levels < 0) return levels;
    if (y == nullptr) return kNoWaveform;

    // The uncapped number is kept for the test of count: k = 3 wants 7 crossings, while 5 samples
    // give room for 4, which is then too few.
    const int64_t wanted = RoomAroundTransition(search.k);
    const int64_t room = CapToSamplePairs(wanted, n);
    Buffer<LevelCrossing> list;
    if (MakeMeasurementList(room, &list) != kSuccess) return kNoSpace;
    LevelCrossing* records = list.get();
    sizenum count = 0;
    const errnum found = FindLevelCrossings(y, n, &records, static_cast<sizenum>(room), &count,
                                            search.fromStart ? 1 : 0, t0, refs->middle, halfWidth);
    if (found < 0) return found;

    bool partial = false;
    if (count < wanted) {
        // A pulse without its full period needs 2k crossings, the last of the opposite state:
        // ending on the pulse's own polarity would mean it had begun but not finished.
        partial = search.partial && count >= wanted - 1 && records[count - 1].state != search.polarity;
        if (!partial) return kNotEnoughCrossings;
    }
    const PulseCrossings pulse = SelectPulse(records, count, search);
    if (pulse.first < 0) return kNotEnoughCrossings;

    const double first = records[pulse.first].position, second = records[pulse.second].position;
    // Positions include the offset t0 given to FindLevelCrossings. With t0 = 2 and dt = 0.5,
    // position 5 is sample 3, at time 3.5. In differences such as the width the offset cancels.
    auto toTime = [t0, dt](double position) { return (position - t0) * dt + t0; };
    result->width = (second - first) * dt;
    result->centre = toTime((first + second) * 0.5);
    result->firstEdge = toTime(first);
    result->secondEdge = toTime(second);
    if (!partial) {
        const double start = records[2 * static_cast<int64_t>(search.k) - 2].position;
        const double end = records[2 * static_cast<int64_t>(search.k)].position;
        const double period = end - start;
        result->duty = (second - first) / period;
        result->period = period * dt;
        result->periodStart = toTime(start);
        result->periodEnd = toTime(end);
    }
    return levels == kSparseStateBin ? kSparseStateBin : kSuccess;
}

}  // namespace

errnum PulseReferences(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                       intnum refUnits, floatnum dt, ReferenceLevels* refs, double* halfWidth) {
    errnum levels = kSuccess;
    if (refUnits != 0) {
        floatnum high = 0.0, low = 0.0, amplitude = 0.0;
        levels = ComputeStateLevels(y, n, method, histSize, hist, nullptr, dt, &high, &low, &amplitude, nullptr);
        if (levels < 0) return levels;
        refs->ConvertFromPercent(low, amplitude, PercentArithmetic::kDivideBy100);
    }
    // The smaller distance keeps the band within both outer levels: 1, 3 and 4 give a half-width
    // of 1. A middle reference outside low to high makes it negative, while 0 is accepted.
    const double above = refs->high - refs->middle, below = refs->middle - refs->low;
    *halfWidth = below < above ? below : above;
    if (*halfWidth < 0.0) return kReferenceOrder;
    return levels;
}

errnum PulseAnalysis(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method, intnum refUnits,
                     floatnum t0, floatnum dt, const PulseSearch& search, ReferenceLevels* refs,
                     PulseResult* result) {
    *result = PulseResult();
    const errnum status = MeasurePulse(y, n, histSize, hist, method, refUnits, t0, dt, search, refs, result);
    if (status < 0) {
        *result = PulseResult();
        *refs = ReferenceLevels();
    }
    return status;
}

}  // namespace kozeb
