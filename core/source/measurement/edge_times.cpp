// The edge detector behind the edge-based measurements.
#include "measurement/edges.h"

#include "common/status.h"
#include "measurement/crossings.h"

namespace kozeb {

namespace {

enum class EdgeState { kUndetermined, kLow, kHigh };

// True when the segment from a to b meets level (an end on it included).
inline bool PairMeets(double a, double b, double level) { return (a - level) * (b - level) <= 0.0; }

}  // namespace

errnum EdgeTimes(floatnum offset, const floatnum* y, sizenum n, floatnum low, floatnum high, nEdge* edges,
                 int64_t maxEdges, sizenum* count) {
    if (low >= high) return kReferenceOrder;
    *count = 0;
    if (maxEdges <= 0 || n < 2) return kSuccess;
    EdgeState state = EdgeState::kUndetermined;
    bool started = false, lowCrossed = false, highCrossed = false;
    nEdge edge{};
    for (sizenum j = 1; j < n; ++j) {
        // Pairs lying wholly beyond the level of the current state cross
        // nothing and change nothing: pass over them in a tight loop.
        if (state == EdgeState::kHigh && y[j - 1] > high) {
            while (j < n && y[j] > high) ++j;
            if (j == n) break;
        } else if (state == EdgeState::kLow && y[j - 1] < low) {
            while (j < n && y[j] < low) ++j;
            if (j == n) break;
        }
        const double a = y[j - 1], b = y[j];
        if (a >= high && state != EdgeState::kHigh) {
            state = EdgeState::kHigh;
            started = true;
        } else if (a <= low && state != EdgeState::kLow) {
            state = EdgeState::kLow;
            started = true;
        }
        if (!started) continue;
        if (PairMeets(a, b, low)) {
            edge.lowIndex = j;
            edge.lowCross = CrossingPosition(y, j - 1, low, offset);
            lowCrossed = true;
        }
        if (PairMeets(a, b, high)) {
            edge.highIndex = j;
            edge.highCross = CrossingPosition(y, j - 1, high, offset);
            highCrossed = true;
        }
        if (!(lowCrossed && highCrossed)) continue;
        started = lowCrossed = highCrossed = false;
        const bool rising = state == EdgeState::kLow;
        edge.slope = rising ? kRisingEdge : kFallingEdge;
        edge.firstIndex = rising ? edge.lowIndex : edge.highIndex;
        edge.secondIndex = rising ? edge.highIndex : edge.lowIndex;
        edge.firstCross = rising ? edge.lowCross : edge.highCross;
        edge.secondCross = rising ? edge.highCross : edge.lowCross;
        if (edge.firstIndex > edge.secondIndex) continue;
        edges[*count] = edge;
        if (++*count == maxEdges) break;
    }
    return kSuccess;
}

}  // namespace kozeb
