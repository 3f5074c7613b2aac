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
    // The unsigned casts keep just the low bits: 4294967298, which is 2^32 + 2, becomes 2.
    return static_cast<sizenum>(static_cast<uint32_t>(static_cast<uint64_t>(number)));
}

}  // namespace

// Checks counts, pointers and level settings in that order, then runs MeasurePulseWithRetry on a
// histogram that lives for this call. The frequency is derived here from the period.
errnum PulseMeasurement(const floatnum* y, int64_t n, intnum polarity, int64_t pulse, intnum refUnits, intnum method,
                        int64_t histSize, floatnum* refLowOut, floatnum* refMidOut, floatnum* refHighOut,
                        floatnum* period, floatnum* frequency, floatnum* width, floatnum* centre, floatnum* duty,
                        floatnum* periodStart, floatnum* periodEnd, floatnum* firstEdge, floatnum* secondEdge,
                        floatnum t0, floatnum dt, floatnum refLow, floatnum refMid, floatnum refHigh) {
    const auto outputs = MakeOutputGroup(refLowOut, refMidOut, refHighOut, period, frequency, width, centre, duty,
                                         periodStart, periodEnd, firstEdge, secondEdge);
    // The pulse number is absent from this test because Low32 narrows it later; n and histSize
    // must fit before their casts.
    if (!CountsFit(n, histSize)) {
        outputs.Fill(0.0);
        return kOverflow;
    }
    if (outputs.AnyMissing()) return kMissingArray;
    // The pulse measurement tests its level settings before any allocation.
    const errnum settings = histSize <= 0                                          ? kHistogramSizeNotPositive
                            : static_cast<uint32_t>(method) > kLevelsAutomatic ? kInvalidLevelMethod
                                                                               : kSuccess;
    // The unsigned comparison of method also refuses negative values, as -1 becomes 4294967295.
    // The histogram size is reported first when both settings are wrong.
    if (settings != kSuccess) {
        outputs.Fill(0.0);
        return settings;
    }
    return MeasureWithLevelHistogram(outputs, static_cast<sizenum>(histSize), [&](int32_t* hist) -> errnum {
        // Receives the levels used by the measurement; the caller's own values travel separately
        // in a temporary triple, so refLow, refMid and refHigh stay as given.
        ReferenceLevels refs;
        PulseResult result;
        const errnum status = MeasurePulseWithRetry(y, static_cast<sizenum>(n), static_cast<sizenum>(histSize),
                                                    hist, method, refUnits, t0, dt, Low32(pulse), polarity,
                                                    ReferenceLevels{refLow, refMid, refHigh}, &refs, &result);
        // Positive statuses continue. With kPartialMeasurement the period is 0, so the frequency
        // is set to 0 instead of dividing; otherwise a period of 0.02 gives 50.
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

// Cycle 0 selects the measurement over all cycles, another number a single cycle. Both workers
// fill the same CycleResult and take refs by pointer, so the copying afterwards is shared.
errnum CycleRMSAverage(const floatnum* y, int64_t n, int64_t cycle, intnum refUnits, intnum method,
                       int64_t histSize, floatnum* mean, floatnum* rms, floatnum* cycleStart, floatnum* cycleEnd,
                       floatnum* refHighOut, floatnum* refMidOut, floatnum* refLowOut, floatnum t0, floatnum dt,
                       floatnum refHigh, floatnum refMid, floatnum refLow) {
    const auto outputs = MakeOutputGroup(mean, rms, cycleStart, cycleEnd, refHighOut, refMidOut, refLowOut);
    if (!CountsFit(n, histSize)) {
        outputs.Fill(0.0);
        return kOverflow;
    }
    if (outputs.AnyMissing()) return kMissingArray;
    return MeasureWithLevelHistogram(outputs, static_cast<sizenum>(histSize), [&](int32_t* hist) -> errnum {
        // The parameters arrive as high, middle, low, whereas the structure is filled low, middle,
        // high; keeping the parameter order would turn the references upside down.
        ReferenceLevels refs{refLow, refMid, refHigh};
        CycleResult result;
        const sizenum count = static_cast<sizenum>(n), bins = static_cast<sizenum>(histSize);
        // The number is compared with 0 in its full 64 bits, and the one-cycle worker then
        // receives the narrowed value.
        const errnum status =
            cycle != 0 ? CycleRMSOneCycle(y, count, bins, hist, method, refUnits, t0, dt, Low32(cycle), &refs,
                                          &result)
                       : CycleRMSAllCycles(y, count, bins, hist, method, refUnits, t0, dt, &refs, &result);
        // On an error the wrapper zeroes the seven outputs, so none is copied; a positive status
        // keeps its results and reaches the caller.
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
