// Overshoot and undershoot in the windows before and after a transition.
#include <algorithm>
#include <cstdint>

#include "common/status.h"
#include "measurement/transition.h"

namespace kozeb {

namespace {

// The extremes of y[start..end] (first occurrence of each) against state
// level L with its bin bounds: a maximum above upper is an overshoot, a
// minimum below lower an undershoot, in percent of the amplitude.
void MeasureShoots(const floatnum* y, int64_t start, int64_t end, double level, double upper, double lower,
                   double amplitude, Shoot* undershoot, Shoot* overshoot) {
    double max = y[start], min = y[start];
    int64_t maxAt = 0, minAt = 0;
    for (int64_t i = start + 1; i <= end; ++i) {
        if (y[i] > max) {
            max = y[i];
            maxAt = i - start;
        }
        if (y[i] < min) {
            min = y[i];
            minAt = i - start;
        }
    }
    *overshoot = Shoot{};
    *undershoot = Shoot{};
    if (max > upper) *overshoot = Shoot{(max - level) * 100 / amplitude, max, static_cast<double>(start + maxAt)};
    if (min < lower) *undershoot = Shoot{(level - min) * 100 / amplitude, min, static_cast<double>(start + minAt)};
}

// The span of a transition in samples, at least 1.
inline int64_t SpanOf(const nEdge& e) {
    const int64_t d = static_cast<int64_t>(e.secondIndex) - e.firstIndex;
    return d == 0 ? 1 : d;
}

}  // namespace

errnum OverUnderShoot_PreTran(const floatnum* y, const nEdge* edges, sizenum transition, intnum polarity,
                              const ShootLevels& levels, Shoot* undershoot, Shoot* overshoot) {
    *undershoot = *overshoot = Shoot{};
    const nEdge& edge = edges[transition];
    const int64_t f = edge.firstIndex;
    const int64_t back = f - 3 * SpanOf(edge);
    // Back at most three transition spans, and never past the midpoint to the
    // previous edge.
    const int64_t start =
        transition > 0 ? std::max((edges[transition - 1].secondIndex + f) / 2, back) : std::max<int64_t>(0, back);
    const bool rising = polarity == kRisingEdge;
    const double state = rising ? levels.lowState : levels.highState;
    // The window ends where the waveform was still at its pre-transition level.
    int64_t end = f;
    if (rising) {
        while (end > start + 1 && y[end] > state) --end;
    } else {
        while (end > start + 1 && y[end] < state) --end;
    }
    if (end < start) return kNoWaveform;
    MeasureShoots(y, start, end, state, rising ? levels.lowUpper : levels.highUpper,
                  rising ? levels.lowLower : levels.highLower, levels.amplitude, undershoot, overshoot);
    return kSuccess;
}

errnum OverUnderShoot_PostTran(const floatnum* y, const nEdge* edges, sizenum edgeCount, sizenum transition,
                               intnum polarity, const ShootLevels& levels, sizenum wfmSize, Shoot* undershoot,
                               Shoot* overshoot) {
    *undershoot = *overshoot = Shoot{};
    const nEdge& edge = edges[transition];
    const int64_t s = edge.secondIndex;
    const int64_t ahead = s + 3 * SpanOf(edge);
    // Ahead at most three transition spans, never past the midpoint to the
    // next edge, never past the last sample.
    int64_t end = transition + 1 < edgeCount ? std::min((edges[transition + 1].firstIndex + s) / 2, ahead) : ahead;
    end = std::min<int64_t>(end, wfmSize - 1);
    const bool rising = polarity == kRisingEdge;
    const double state = rising ? levels.highState : levels.lowState;
    // The window begins where the waveform has reached its new state level.
    int64_t start = s;
    if (rising) {
        while (start < end && y[start] < state) ++start;
    } else {
        while (start < end && y[start] > state) ++start;
    }
    if (end < start) return kNoWaveform;
    MeasureShoots(y, start, end, state, rising ? levels.highUpper : levels.lowUpper,
                  rising ? levels.highLower : levels.lowLower, levels.amplitude, undershoot, overshoot);
    return kSuccess;
}

}  // namespace kozeb
