// Exports of the pulse measurement and the cycle mean and RMS: range test,
// pointer checks, the histogram work array, then the worker; every output is
// 0 on an error.
#include "common/status.h"
#include "measurement/cycle_rms.h"
#include "measurement/measurement_entry.h"
#include "measurement/pulse_analysis.h"
#include "measurement/state_levels.h"

using namespace kozeb;

namespace {

// Pulse and cycle numbers are used by their low 32 bits, without a range test.
sizenum Low32(int64_t number) {
    return static_cast<sizenum>(static_cast<uint32_t>(static_cast<uint64_t>(number)));
}

// The full measurement, and when the waveform ends within the pulse's period
// the pulse alone (20354).
errnum MeasurePulseWithRetry(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                             intnum refUnits, floatnum t0, floatnum dt, sizenum k, intnum polarity,
                             const ReferenceLevels& given, ReferenceLevels* refs, PulseResult* result) {
    *refs = given;
    PulseSearch search{k, polarity, false, true};
    const errnum status = PulseAnalysis(y, n, histSize, hist, method, refUnits, t0, dt, search, refs, result);
    if (status != kNotEnoughCrossings) return status;
    *refs = given;
    search.partial = true;
    const errnum partial = PulseAnalysis(y, n, histSize, hist, method, refUnits, t0, dt, search, refs, result);
    return partial < 0 ? partial : kPartialMeasurement;
}

}  // namespace

errnum PulseMeasurement(const floatnum* y, int64_t n, intnum polarity, int64_t pulse, intnum refUnits, intnum method,
                        int64_t histSize, floatnum* refLowOut, floatnum* refMidOut, floatnum* refHighOut,
                        floatnum* period, floatnum* frequency, floatnum* width, floatnum* centre, floatnum* duty,
                        floatnum* periodStart, floatnum* periodEnd, floatnum* firstEdge, floatnum* secondEdge,
                        floatnum t0, floatnum dt, floatnum refLow, floatnum refMid, floatnum refHigh) {
    const auto outputs = MakeOutputGroup(refLowOut, refMidOut, refHighOut, period, frequency, width, centre, duty,
                                         periodStart, periodEnd, firstEdge, secondEdge);
    if (!CountsFit(n, histSize)) {
        outputs.Fill(0.0);
        return kOverflow;
    }
    if (outputs.AnyMissing()) return kSamplesNotPositive;
    return MeasureClearingOnError(outputs, 0.0, [&]() -> errnum {
        if (histSize <= 0) return kHistogramSizeNotPositive;
        if (static_cast<uint32_t>(method) > kLevelsAutomatic) return kInvalidLevelMethod;
        Buffer<int32_t> hist;
        const errnum made = MakeLevelHistogram(static_cast<sizenum>(histSize), &hist);
        if (made < 0) return made;
        ReferenceLevels refs;
        PulseResult result;
        const errnum status = MeasurePulseWithRetry(y, static_cast<sizenum>(n), static_cast<sizenum>(histSize),
                                                    hist.get(), method, refUnits, t0, dt, Low32(pulse), polarity,
                                                    ReferenceLevels{refLow, refMid, refHigh}, &refs, &result);
        if (status < 0) return status;
        *refLowOut = refs.low;
        *refMidOut = refs.middle;
        *refHighOut = refs.high;
        *period = result.period;
        *frequency = status == kPartialMeasurement ? 0.0 : 1.0 / result.period;
        *width = result.width;
        *centre = result.centre;
        *duty = result.duty;
        *periodStart = result.periodStart;
        *periodEnd = result.periodEnd;
        *firstEdge = result.firstEdge;
        *secondEdge = result.secondEdge;
        return status;
    });
}

errnum CycleRMSAverage(const floatnum* y, int64_t n, int64_t cycle, intnum refUnits, intnum method,
                       int64_t histSize, floatnum* mean, floatnum* rms, floatnum* cycleStart, floatnum* cycleEnd,
                       floatnum* refHighOut, floatnum* refMidOut, floatnum* refLowOut, floatnum t0, floatnum dt,
                       floatnum refHigh, floatnum refMid, floatnum refLow) {
    const auto outputs = MakeOutputGroup(mean, rms, cycleStart, cycleEnd, refHighOut, refMidOut, refLowOut);
    if (!CountsFit(n, histSize)) {
        outputs.Fill(0.0);
        return kOverflow;
    }
    if (outputs.AnyMissing()) return kSamplesNotPositive;
    return MeasureClearingOnError(outputs, 0.0, [&]() -> errnum {
        Buffer<int32_t> hist;
        const errnum made = MakeLevelHistogram(static_cast<sizenum>(histSize), &hist);
        if (made < 0) return made;
        ReferenceLevels refs{refLow, refMid, refHigh};
        CycleResult result;
        const sizenum count = static_cast<sizenum>(n), bins = static_cast<sizenum>(histSize);
        const errnum status =
            cycle != 0 ? CycleRMSOneCycle(y, count, bins, hist.get(), method, refUnits, t0, dt, Low32(cycle), &refs,
                                          &result)
                       : CycleRMSAllCycles(y, count, bins, hist.get(), method, refUnits, t0, dt, &refs, &result);
        if (status < 0) return status;
        *mean = result.mean;
        *rms = result.rms;
        *cycleStart = result.cycleStart;
        *cycleEnd = result.cycleEnd;
        *refHighOut = refs.high;
        *refMidOut = refs.middle;
        *refLowOut = refs.low;
        return status;
    });
}
