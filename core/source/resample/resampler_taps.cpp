#include "resample/resampler_taps.h"

#include "common/cpu_clones.h"

namespace kozeb {

namespace {

constexpr int kLanes = 8;

// taps[k] = a[k] + (b[k] - a[k]) * f: the interpolation between two table
// phases whose entries lie a whole oversampling factor apart.
KOZEB_CPU_CLONES
void InterpolatePhases(const double* a, const double* b, double f, int32_t count, double* taps) {
    for (int32_t k = 0; k < count; ++k) taps[k] = a[k] + (b[k] - a[k]) * f;
}

void InterpolateTable(const double* table, int32_t tableLength, double first, double step, int32_t count,
                      double* taps) {
    const double last = tableLength - 1;
    for (int32_t k = 0; k < count; ++k) {
        double p = first + k * step;
        if (p < 0) p = 0;  // the first position of a stretched filter may round just below 0
        if (p >= last) {
            taps[k] = table[tableLength - 1];
            continue;
        }
        const int32_t i = static_cast<int32_t>(p);
        taps[k] = table[i] + (table[i + 1] - table[i]) * (p - i);
    }
}

// The two phases around the first tap position, and the fraction between them.
struct PhasePair {
    const double* a;
    const double* b;
    double fraction;
};

PhasePair Phases(const ResampleState& state, double firstPosition) {
    const int32_t l = static_cast<int32_t>(state.oversampling);
    const double p = firstPosition < 0 ? 0 : firstPosition;
    int32_t phase = static_cast<int32_t>(p);
    if (phase > l - 1) phase = l - 1;
    const double* a = state.phases + static_cast<int64_t>(phase) * state.phaseLength;
    return {a, a + state.phaseLength, p - phase};
}

double LaneSum(const double* acc) {
    return ((acc[0] + acc[4]) + (acc[1] + acc[5])) + ((acc[2] + acc[6]) + (acc[3] + acc[7]));
}

// ResampleDotTaps of the taps InterpolatePhases would give, without storing
// them: the same operations in the same order, so the same value bit for bit.
KOZEB_CPU_CLONES
double InterpolatedDot(const double* a, const double* b, double f, const double* x, int32_t count, double step) {
    double acc[kLanes] = {};
    int32_t k = 0;
    for (; k + kLanes <= count; k += kLanes) {
        for (int l = 0; l < kLanes; ++l) acc[l] += (a[k + l] + (b[k + l] - a[k + l]) * f) * x[k + l];
    }
    for (int l = 0; k + l < count; ++l) acc[l] += (a[k + l] + (b[k + l] - a[k + l]) * f) * x[k + l];
    return step * LaneSum(acc);
}

}  // namespace

void ResampleFillTaps(const ResampleState& state, const TapGeometry& geometry, double* taps) {
    const int32_t count = geometry.leftTaps + geometry.rightTaps;
    if (geometry.step != state.oversampling) {
        InterpolateTable(state.taps, state.tapCount, geometry.firstPosition, geometry.step, count, taps);
        return;
    }
    const PhasePair p = Phases(state, geometry.firstPosition);
    InterpolatePhases(p.a, p.b, p.fraction, count, taps);
}

KOZEB_CPU_CLONES
double ResampleDotTaps(const double* taps, const double* x, int32_t count, double step) {
    double acc[kLanes] = {};
    int32_t k = 0;
    for (; k + kLanes <= count; k += kLanes) {
        for (int l = 0; l < kLanes; ++l) acc[l] += taps[k + l] * x[k + l];
    }
    for (int l = 0; k + l < count; ++l) acc[l] += taps[k + l] * x[k + l];
    return step * LaneSum(acc);
}

double ResampleOneOutput(const ResampleState& state, const TapGeometry& geometry, const double* x, double* taps) {
    const int32_t count = geometry.leftTaps + geometry.rightTaps;
    if (geometry.step != state.oversampling) {
        ResampleFillTaps(state, geometry, taps);
        return ResampleDotTaps(taps, x, count, geometry.step);
    }
    const PhasePair p = Phases(state, geometry.firstPosition);
    return InterpolatedDot(p.a, p.b, p.fraction, x, count, geometry.step);
}

}  // namespace kozeb
