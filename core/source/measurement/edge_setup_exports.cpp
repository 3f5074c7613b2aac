// Exports of the edge-time and setup-time measurements: range test, pointer
// checks, then the worker; every output is 0 on an error.
#include "common/status.h"
#include "measurement/edge_time_analysis.h"
#include "measurement/measurement_entry.h"
#include "measurement/setup_time_analysis.h"

using namespace kozeb;

// Turns 64-bit counts and raw pointers into one EdgeTimeAnalysis call. The three references go in
// by value and come back as absolute levels through refLowOut, refMidOut and refHighOut, even when
// refUnits says they were given as percentages.
errnum EdgeTimeMeasurement(const floatnum* y, int64_t n, intnum refUnits, int64_t histSize, intnum method,
                           int64_t edgeA, int64_t edgeB, intnum polarity, floatnum* refLowOut, floatnum* refMidOut,
                           floatnum* refHighOut, floatnum* lowState, floatnum* highState, floatnum* aFirstTime,
                           floatnum* aSecondTime, floatnum* bFirstTime, floatnum* bSecondTime, floatnum* aMidTime,
                           floatnum* bMidTime, floatnum t0, floatnum dt, floatnum refLow, floatnum refMid,
                           floatnum refHigh) {
    const auto outputs = MakeOutputGroup(refLowOut, refMidOut, refHighOut, lowState, highState, aFirstTime,
                                         aSecondTime, bFirstTime, bSecondTime, aMidTime, bMidTime);
    // The test must precede the casts below, which narrow these values to sizenum. Fill skips null
    // pointers, so it can run before the AnyMissing test.
    if (!CountsFit(n, edgeA, edgeB, histSize)) {
        outputs.Fill(0.0);
        return kOverflow;
    }
    // The lambda writes through the eleven pointers unchecked, so a null one has to end the call
    // here.
    if (outputs.AnyMissing()) return kMissingArray;
    return MeasureWithLevelHistogram(outputs, static_cast<sizenum>(histSize), [&](int32_t* hist) -> errnum {
        // EdgeTimeAnalysis converts percentages inside this copy, so what is copied out afterwards
        // is in the units of y.
        ReferenceLevels refs{refLow, refMid, refHigh};
        EdgeTimeResult result;
        const errnum status = EdgeTimeAnalysis(y, static_cast<sizenum>(n), static_cast<sizenum>(histSize),
                                               hist, method, refUnits, t0, dt, static_cast<sizenum>(edgeA),
                                               static_cast<sizenum>(edgeB), polarity, &refs, &result);
        // Nothing is written here on an error, since the wrapper zeroes the group; a positive
        // status such as kSparseStateBin goes on and delivers its results.
        if (status < 0) return status;
        *refLowOut = refs.low;
        *refMidOut = refs.middle;
        *refHighOut = refs.high;
        *lowState = result.lowState;
        *highState = result.highState;
        *aFirstTime = result.a.first;
        *aSecondTime = result.a.second;
        *bFirstTime = result.b.first;
        *bSecondTime = result.b.second;
        *aMidTime = result.a.middle;
        *bMidTime = result.b.middle;
        return status;
    });
}

// Unlike the edge-time export, this one makes no histogram: histSize goes on to SetupTimeAnalysis.
// Data and clock have their own low, middle and high references, while refUnits and method serve
// both.
errnum SetupTimeMeasurement(const floatnum* data, const floatnum* clock, int64_t n, intnum refUnits,
                            int64_t histSize, intnum method, int64_t refIndex, floatnum* dataThreshold,
                            floatnum* clockThreshold, floatnum* dataEdgeTime, floatnum* clockEdgeTime, floatnum t0,
                            floatnum dt, floatnum dataLow, floatnum dataMid, floatnum dataHigh, floatnum clockLow,
                            floatnum clockMid, floatnum clockHigh) {
    const auto outputs = MakeOutputGroup(dataThreshold, clockThreshold, dataEdgeTime, clockEdgeTime);
    if (!CountsFit(n, refIndex, histSize)) {
        outputs.Fill(0.0);
        return kOverflow;
    }
    if (outputs.AnyMissing()) return kMissingArray;
    return MeasureClearingOnError(outputs, 0.0, [&]() -> errnum {
        SetupTimeResult result;
        const errnum status = SetupTimeAnalysis(data, clock, static_cast<sizenum>(n), refUnits, method,
                                                static_cast<sizenum>(histSize), t0, dt, {dataLow, dataMid, dataHigh},
                                                {clockLow, clockMid, clockHigh}, static_cast<sizenum>(refIndex),
                                                &result);
        // A positive status is a warning and must not stop here, or the caller would lose the four
        // results that come with it.
        if (status < 0) return status;
        *dataThreshold = result.dataThreshold;
        *clockThreshold = result.clockThreshold;
        *dataEdgeTime = result.dataEdgeTime;
        *clockEdgeTime = result.clockEdgeTime;
        return status;
    });
}
