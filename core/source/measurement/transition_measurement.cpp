// The transition measurement: its export and its worker.
#include <cstdint>

#include "common/memory.h"
#include "common/status.h"
#include "measurement/crossings.h"
#include "measurement/measurement_entry.h"
#include "measurement/state_levels.h"
#include "measurement/transition.h"

namespace kozeb {

namespace {

// The position of the k-th edge of the polarity in the list; -1 when the list
// holds fewer (or the polarity is neither 0 nor 1).
sizenum FindTransition(const nEdge* edges, sizenum count, sizenum k, intnum polarity) {
    // Without this test, k edges whose slope equals some other value would be accepted as a match.
    if (polarity != kRisingEdge && polarity != kFallingEdge) return -1;
    sizenum seen = 0;
    for (sizenum e = 0; e < count; ++e) {
        // The slope is tested first, so `seen` advances only on matching edges. For slopes 1, 0,
        // 1, 0 with polarity 0 and k = 2, the result is position 3.
        if (edges[e].slope == polarity && ++seen == k) return e;
    }
    return -1;
}

// Bin bounds around the two report levels: L - h and (L - h) + w, in this
// order, so that results at the bin edges come out the same every time.
ShootLevels BinBounds(double low, double high, double range, sizenum histSize) {
    // A range of 10 in 100 bins gives w = 0.1 and h = 0.05, so a low level of 1.05 gets the bounds
    // 1.0 and 1.1.
    const double w = range / histSize;
    const double h = 0.5 * w;
    // The values are matched to the members of ShootLevels by position, upper bound before lower,
    // so reordering that struct would swap bounds silently.
    return ShootLevels{low, high, high - low, (high - h) + w, high - h, (low - h) + w, low - h};
}

inline double TimeOf(double position, double t0, double dt) { return position * dt + t0; }

}  // namespace

errnum TransitionAnalysis(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                          intnum refUnits, double t0, double dt, sizenum k, intnum polarity, ReferenceLevels* refs,
                          TransitionResult* result) {
    *result = TransitionResult{};
    // Tested before the waveform, so a bad k takes precedence over the errors of the level search.
    if (k <= 0) return kInvalidEdgeNumber;
    double high = 0.0, low = 0.0, amplitude = 0.0, range = 0.0;
    int32_t methodUsed = -1;
    const errnum levels =
        ComputeStateLevels(y, n, method, histSize, hist, &methodUsed, dt, &high, &low, &amplitude, &range);
    if (levels < 0) return levels;
    // HistogramReportLevels can set this flag but does not clear it, so a warning from either step
    // reaches the return value.
    bool warned = levels == kSparseStateBin;
    if (refUnits != 0) refs->ConvertFromPercent(low, amplitude, PercentArithmetic::kDivideBy100);
    // The references are absolute by now in either unit, so one test serves both.
    if (!refs->Ordered()) return kReferenceOrder;
    // The references stay percentages of the levels found above; the report
    // levels and every percentage below are those of the histogram.
    const errnum report = HistogramReportLevels(y, n, histSize, hist, methodUsed, &high, &low, &amplitude, &warned);
    // Only the peak method can fail here: it accepts a flat waveform, whose zero amplitude leaves
    // no span to build a histogram over.
    if (report < 0) return report;

    const int64_t room = CapToSamplePairs(RoomAroundTransition(k), n);
    Buffer<nEdge> edges;
    if (MakeMeasurementList(room, &edges) != kSuccess) return kNoSpace;
    sizenum edgeCount = 0;
    // The middle reference takes part in the order test and the report, but not in finding the
    // edges.
    const errnum found = EdgeTimes(0.0, y, n, refs->low, refs->high, edges.get(), room, &edgeCount);
    if (found < 0) return found;
    const sizenum transition = FindTransition(edges.get(), edgeCount, k, polarity);
    // A polarity other than 0 or 1 also ends here, since FindTransition returns -1 for it.
    if (transition < 0) return kNotEnoughEdges;

    // The bin width comes from the peak-to-peak range the histogram was built over. The amplitude
    // is now the distance between two bin centres and would give bins that are too narrow.
    const ShootLevels bounds = BinBounds(low, high, range, histSize);
    Shoot preUnder, preOver, postUnder, postOver;
    errnum window = OverUnderShoot_PreTran(y, edges.get(), transition, polarity, bounds, &preUnder, &preOver);
    if (window < 0) return window;
    window = OverUnderShoot_PostTran(y, edges.get(), edgeCount, transition, polarity, bounds, n, &postUnder,
                                     &postOver);
    if (window < 0) return window;

    const nEdge& edge = edges[transition];
    const double duration = edge.secondCross - edge.firstCross;
    // The duration is in samples and divides the slew rate below, so zero has to be refused first.
    if (duration <= 0.0) return kInfiniteSlope;

    // Past the last error return; until here *result holds only zeros.
    TransitionResult& r = *result;
    r.lowState = low;
    r.highState = high;
    // References of 0.5 and 4.5 crossed in 8 samples at dt 0.001 give 4 / 8 / 0.001 = 500. The
    // difference is high minus low for both polarities, so a falling transition does not get a
    // negative rate.
    r.slewRate = (refs->high - refs->low) / duration / dt;
    r.duration = duration * dt;
    r.firstCrossingTime = TimeOf(edge.firstCross, t0, dt);
    r.secondCrossingTime = TimeOf(edge.secondCross, t0, dt);
    r.refLow = refs->low;
    r.refMid = refs->middle;
    r.refHigh = refs->high;
    // These four arrays are read with one index and must keep the same order.
    const Shoot* shoots[4] = {&preUnder, &preOver, &postUnder, &postOver};
    double* percents[4] = {&r.preUndershoot, &r.preOvershoot, &r.postUndershoot, &r.postOvershoot};
    double* shootLevels[4] = {&r.preUndershootLevel, &r.preOvershootLevel, &r.postUndershootLevel,
                              &r.postOvershootLevel};
    double* times[4] = {&r.preUndershootTime, &r.preOvershootTime, &r.postUndershootTime, &r.postOvershootTime};
    // A window without a shoot has index 0, which TimeOf would turn into t0; testing the
    // percentage keeps its time at 0.
    for (int s = 0; s < 4; ++s) {
        *percents[s] = shoots[s]->percent;
        *shootLevels[s] = shoots[s]->level;
        *times[s] = shoots[s]->percent != 0.0 ? TimeOf(shoots[s]->index, t0, dt) : 0.0;
    }
    return warned ? kSparseStateBin : kSuccess;
}

}  // namespace kozeb

using namespace kozeb;

errnum TransitionMeasurement(const floatnum* y, int64_t n, intnum polarity, int64_t transition, intnum refUnits,
                             intnum method, int64_t histSize, floatnum* lowState, floatnum* highState,
                             floatnum* slewRate, floatnum* duration, floatnum* firstCrossingTime,
                             floatnum* secondCrossingTime, floatnum* refLowOut, floatnum* refMidOut,
                             floatnum* refHighOut, floatnum* preUndershoot, floatnum* preOvershoot,
                             floatnum* postUndershoot, floatnum* postOvershoot, floatnum* preUndershootLevel,
                             floatnum* preOvershootLevel, floatnum* postUndershootLevel,
                             floatnum* postOvershootLevel, floatnum* preUndershootTime, floatnum* preOvershootTime,
                             floatnum* postUndershootTime, floatnum* postOvershootTime, floatnum t0, floatnum dt,
                             floatnum refLow, floatnum refMid, floatnum refHigh) {
    // In the order of TransitionResult.
    const auto outputs = MakeOutputGroup(
        lowState, highState, slewRate, duration, firstCrossingTime, secondCrossingTime, refLowOut, refMidOut,
        refHighOut, preUndershoot, preOvershoot, postUndershoot, postOvershoot, preUndershootLevel,
        preOvershootLevel, postUndershootLevel, postOvershootLevel, preUndershootTime, preOvershootTime,
        postUndershootTime, postOvershootTime);
    // Comes before the casts to sizenum, which could change a count that does not fit.
    if (!CountsFit(n, transition, histSize)) {
        outputs.Fill(0.0);
        return kOverflow;
    }
    // Covers the outputs only; a missing y is reported by ComputeStateLevels as kNoWaveform.
    if (outputs.AnyMissing()) return kMissingArray;
    const sizenum bins = static_cast<sizenum>(histSize);
    return MeasureWithLevelHistogram(outputs, bins, [&](int32_t* hist) -> errnum {
        // A local copy, because the worker converts the references in place; the caller gets the
        // converted levels through the result.
        ReferenceLevels refs{refLow, refMid, refHigh};
        TransitionResult result;
        const errnum status = TransitionAnalysis(y, static_cast<sizenum>(n), bins, hist, method, refUnits, t0, dt,
                                                 static_cast<sizenum>(transition), polarity, &refs, &result);
        // A warning is positive and goes on, so its results are still copied out.
        if (status < 0) return status;
        const auto values = result.InOutputOrder();
        // Values and outputs are paired by position alone, for example index 2 is the slew rate in
        // both. A new result has to go in the same place in InOutputOrder and in the output group.
        for (size_t i = 0; i < values.size(); ++i) outputs[i] = values[i];
        return status;
    });
}
