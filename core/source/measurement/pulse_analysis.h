// The k-th pulse of a two-level waveform between crossings of the middle
// reference level, and the period that holds it. Shared by the pulse
// measurement and the one-cycle mean and RMS.
#pragma once

#include <cstdint>

#include "ko_zeb.h"
#include "measurement/reference_levels.h"

namespace kozeb {

// Pulse polarities: a positive pulse begins with a rising crossing of the
// middle level, a negative one with a falling crossing; kAnyPulse takes the
// k-th pulse whatever its direction.
constexpr intnum kNegativePulse = 0;
constexpr intnum kPositivePulse = 1;
constexpr intnum kAnyPulse = -1;

// Widths and periods in time units; every other value is a time.
struct PulseResult {
    floatnum period = 0.0, width = 0.0, centre = 0.0, duty = 0.0;
    floatnum periodStart = 0.0, periodEnd = 0.0, firstEdge = 0.0, secondEdge = 0.0;
};

// How a pulse is searched for.
struct PulseSearch {
    sizenum k;        // the pulse number, from 1
    intnum polarity;  // kPositivePulse, kNegativePulse or kAnyPulse
    bool partial;     // accept a pulse without the rest of its period
    bool fromStart;   // count the first crossing before the waveform enters a state
};

// The references of a pulse or cycle search as absolute levels, and the
// half-width of the hysteresis band around the middle one,
// min(high - middle, middle - low). With non-zero refUnits the references are
// percentages of the state-level amplitude above the low state, converted in
// place (r * amplitude / 100 + low); absolute references test neither n, dt
// nor the method. The state-level errors, then -20313 for a negative
// half-width; 20021 from the state levels.
errnum PulseReferences(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                       intnum refUnits, floatnum dt, ReferenceLevels* refs, double* halfWidth);

// Measures pulse k with the references of PulseReferences. Statuses in
// order: k <= 0 -20323, those of PulseReferences, no waveform -20312, crossing list -20311, too few crossings or
// no such pulse -20308; 20021 from the state levels. A partial measurement
// (search.partial, the waveform ending within the pulse's period) leaves
// period, duty and the period's start and end 0. On an error every result
// and reference is 0.
errnum PulseAnalysis(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method, intnum refUnits,
                     floatnum t0, floatnum dt, const PulseSearch& search, ReferenceLevels* refs,
                     PulseResult* result);

}  // namespace kozeb
