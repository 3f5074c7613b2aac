/*
 * Finds up to two edges of one polarity and gives the times at which they cross the low, middle
 * and high references. State levels come first, because percentages need them; then EdgeTimes
 * lists the edges, and EdgeCrossings picks one by number and interpolates its middle crossing. The
 * outer function zeroes the results beforehand and clears results and references on a failure, so
 * the inner one can return from any step.
 */
#include "measurement/edge_time_analysis.h"

#include <algorithm>

#include "common/status.h"
#include "measurement/edge_setup_crossings.h"
#include "measurement/edges.h"
#include "measurement/measurement_entry.h"
#include "measurement/state_levels.h"

namespace kozeb {
namespace {

// The k-th edge (from 1) of the polarity among edges[0 .. count-1], or null.
const nEdge* EdgeOfPolarity(const nEdge* edges, sizenum count, intnum polarity, sizenum k) {
    // The count rises only after the slope has matched. With slopes 1, 0, 1, polarity 1 and k = 2,
    // the result is edges[2].
    sizenum seen = 0;
    for (sizenum i = 0; i < count; ++i)
        if (edges[i].slope == polarity && ++seen == k) return &edges[i];
    return nullptr;
}

errnum EdgeCrossings(const floatnum* y, const nEdge* edges, sizenum count, intnum polarity, sizenum k,
                     floatnum middle, floatnum t0, floatnum dt, EdgeCrossingTimes* times) {
    const nEdge* edge = EdgeOfPolarity(edges, count, polarity, k);
    if (edge == nullptr) return kInvalidEdgeNumber;
    floatnum position = 0.0;
    // The middle reference lies between low and high by now, so with finite samples some pair
    // within the edge meets it.
    EdgeLevelCrossing(y, *edge, middle, &position);
    times->first = edge->firstCross * dt + t0;
    times->second = edge->secondCross * dt + t0;
    times->middle = position * dt + t0;
    return kSuccess;
}

errnum MeasureEdges(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method, intnum refUnits,
                    floatnum t0, floatnum dt, sizenum a, sizenum b, intnum polarity, ReferenceLevels* refs,
                    EdgeTimeResult* result) {
    if (n <= 0) return kNoWaveform;
    if (dt <= 0.0) return kWaveformDtNotPositive;
    if (y == nullptr) return kNoWaveform;
    if (a < 0 || b < 0) return kInvalidEdgeNumber;

    int32_t methodUsed = -1;
    floatnum high = 0.0, low = 0.0, amplitude = 0.0;
    const errnum levels =
        ComputeStateLevels(y, n, method, histSize, hist, &methodUsed, dt, &high, &low, &amplitude, nullptr);
    if (levels < 0) return levels;
    // Must precede HistogramReportLevels, which can replace low and amplitude: the references
    // follow the chosen method, the reported states the histogram. With low 1 and amplitude 4, 50
    // percent becomes 3.
    if (refUnits != 0) refs->ConvertFromPercent(low, amplitude, PercentArithmetic::kTimesHundredth);
    if (!refs->Ordered()) return kReferenceOrder;
    bool sparse = levels == kSparseStateBin;
    const errnum report = HistogramReportLevels(y, n, histSize, hist, methodUsed, &high, &low, &amplitude, &sparse);
    if (report < 0) return report;

    // For a = 1 and b = 3 the room is 7 edges, enough for three of either polarity since they
    // alternate; with 5 samples it is capped at 4.
    const int64_t room = CapToSamplePairs(RoomAroundTransition(std::max(a, b)), n);
    Buffer<nEdge> edges;
    if (MakeMeasurementList(room, &edges) != kSuccess) return kNoSpace;
    sizenum count = 0;
    const errnum found = EdgeTimes(0.0, y, n, refs->low, refs->high, edges.get(), room, &count);
    if (found < 0) return found;
    // Number 0 skips the edge and leaves its times at the 0 set by EdgeTimeAnalysis.
    if (a != 0) {
        const errnum status = EdgeCrossings(y, edges.get(), count, polarity, a, refs->middle, t0, dt, &result->a);
        if (status < 0) return status;
    }
    if (b != 0) {
        const errnum status = EdgeCrossings(y, edges.get(), count, polarity, b, refs->middle, t0, dt, &result->b);
        if (status < 0) return status;
    }
    result->lowState = low;
    result->highState = high;
    return sparse ? kSparseStateBin : kSuccess;
}

}  // namespace

errnum EdgeTimeAnalysis(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                        intnum refUnits, floatnum t0, floatnum dt, sizenum a, sizenum b, intnum polarity,
                        ReferenceLevels* refs, EdgeTimeResult* result) {
    *result = EdgeTimeResult();
    const errnum status = MeasureEdges(y, n, histSize, hist, method, refUnits, t0, dt, a, b, polarity, refs, result);
    if (status < 0) {
        *result = EdgeTimeResult();
        *refs = ReferenceLevels();
    }
    return status;
}

}  // namespace kozeb
